#include "app/commandline.h"
#include "app/desktoptheme.h"
#include "app/fontwarmup.h"
#include "app/forwarding.h"
#include "app/launchservice.h"
#include "app/launchwindows.h"
#include "app/qtoptions.h"
#include "app/startupchecks.h"
#include "app/terminal.h"
#include "app/translations.h"
#include "app/waylandsession.h"
#include "config/configur.h"
#include "desktop/activationtoken.h"
#include "desktop/openwith.h"
#include "widgets/icons.h"
#include "widgets/messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <vector>

int main(int argc, char* argv[]) {
    // A registration of Open With asks this program, in a control home of its own, what GIO answers.
    if (argc > 1 && std::strcmp(argv[1], openwith::ControlArgument) == 0)
        return openwith::printOrders(argc - 2, argv + 2);
    // Qt's own options are Qt's, as in every Qt program; the arguments are what is left of the
    // command line, read before Qt starts.
    QtOptions qtOptions = takeQtOptions(argc, argv);
    const CommandLine commandLine = parseCommandLine(commandArguments(argc, argv));
    char fallbackName[] = "forkwise";
    char* programName = argc > 0 ? argv[0] : fallbackName;
    if (answersOnTerminal(commandLine)) {
        // Only for the translators of what is printed.
        int coreArgc = 1;
        QCoreApplication core(coreArgc, &programName);
        installSessionTranslations();
        if (const std::optional<int> exitCode = printRequestedText(commandLine, stdout))
            return *exitCode;
        return updateOpenWithRegistration(commandLine);
    }
    const bool serving = commandLine.request == CommandLine::Request::Service;
    // A running service opens the window sooner than this process could.
    Forwarding forwarding;
    // Qt's own options decide this process's windows, which the service's would not follow.
    if (!serving && qtOptions.arguments.isEmpty())
        forwarding = forwardToRunningService(commandLine.files);
    if (forwarding.outcome == Forwarding::Outcome::Forwarded)
        return 0;
    // The service takes its names while Qt starts, so that the request the bus started it for is
    // there once the application is made.
    std::future<LaunchService::Claim> claiming;
    if (serving) {
        leaveStandardFiles(false);
        claiming = std::async(std::launch::async, &LaunchService::claimNames, commandLine.replacing);
    }
    std::vector<char*> qtArgv{programName};
    for (QByteArray& option : qtOptions.arguments)
        qtArgv.push_back(option.data());

    // Where Qt would start GTK for its platform theme, Qt's own theme is named instead. While
    // desktop settings are ignored, Qt offers no theme of its own besides the one named here, so
    // that one is taken; once the application is made, the theme's settings apply as usual.
    const QByteArray chosenTheme =
        qtOptions.platformTheme.isNull() ? qgetenv("QT_QPA_PLATFORMTHEME") : qtOptions.platformTheme;
    QByteArray theme = builtInDesktopTheme(qgetenv("XDG_CURRENT_DESKTOP"), chosenTheme);
    char themeOption[] = "-platformtheme";
    if (!theme.isEmpty()) {
        qtArgv.insert(qtArgv.end(), {themeOption, theme.data()});
        QGuiApplication::setDesktopSettingsAware(false);
    }
    qtArgv.push_back(nullptr);
    int qtArgc = int(qtArgv.size()) - 1;

    useAccountHomeWhenHomeIsUnset();
    reportMissingDisplay(serving);
    FontWarmUp fontWarmUp;
    QApplication application(qtArgc, qtArgv.data());
    stopReportingMissingDisplay();
    installSessionTranslations();
    // Filled by the worker, Qt's font database keeps its lasting pieces in the worker's heap among
    // its start's freed memory, in pieces too small to give back, for as long as a service waits
    // (0.3 MiB); one heap for both threads would have them wait on each other (a tenth of the first
    // window's time). A service that the bus started has a request waiting, whose window comes first:
    // it has the worker fill the database, as a cold start does. A service started ahead of any
    // request fills it on its main thread, in the main heap. fontconfig's set-up stays on the worker.
    if (serving && !qEnvironmentVariableIsSet("DBUS_STARTER_BUS_TYPE"))
        fontWarmUp.finish();
    else
        fontWarmUp.warmUpFamilies(windowFontFamilies());
    chooseWaylandDecorations();
    QGuiApplication::setDesktopSettingsAware(true);
    if (!theme.isEmpty())
        followDesktopColourScheme();
    // The title captions the error box. It is no display name, which Qt would add to every window title.
    QApplication::setApplicationName(messages::applicationTitle(QFile::decodeName(programName)));
    QApplication::setApplicationVersion(QStringLiteral(FORKWISE_VERSION));
    // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
    QApplication::setDesktopFileName(desktopFileName(commandLine));
    QApplication::setWindowIcon(mainIcon());

    // The configuration window's list lives as long as the program; each launch window has the
    // list of its program paths.
    QByteArrayList CurrentPairs;

    std::unique_ptr<QWidget> mainWindow;
    LaunchWindows launchWindows;
    std::unique_ptr<LaunchService> service;
    int exitCode = 0;
    if (serving) {
        LaunchService::Claim claim = claiming.get();
        if (!claim.bus) {
            printDiagnostic(LaunchService::unclaimedText(claim.why));
            fontWarmUp.finish();
            return 1;
        }
        leaveStandardFiles(true);
        // The service ends after its idle period, not with a window.
        QApplication::setQuitOnLastWindowClosed(false);
        QDir::setCurrent(QDir::homePath());
        service = std::make_unique<LaunchService>(std::move(claim.bus), commandLine.idleSeconds);
        // The request's windows, as soon as a window of this process's own would be made.
        QCoreApplication::sendPostedEvents();
    } else if (commandLine.request == CommandLine::Request::Launch) {
        // A file that was meant never becomes the configuration window: a URI that names no
        // local file is said, and the other files get their windows. Whichever window answers first
        // takes the focus with the launcher's activation token (Qt gives an X window the start-up id
        // itself); a launcher older than XDG_ACTIVATION_TOKEN passes the token as the start-up id.
        const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
        useActivationTokenForNextWindow(token.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : token);
        const LocalFiles local = localFilesOf(commandLine.files);
        launchWindows.open({local.paths, {}, {}});
        if (local.refusal) {
            printDiagnostic(*local.refusal + QLatin1Char('.'));
            messages::showError(*local.refusal);
            exitCode = 1;
        }
    } else {
        mainWindow = std::make_unique<TConfigureForm>(CurrentPairs);
        mainWindow->show();
    }
    // The service that did not answer would keep every file manager's request waiting: a fresh
    // one takes its name, once this window is on its way.
    if (forwarding.outcome == Forwarding::Outcome::Unanswered)
        startReplacementService(forwarding.idleSeconds);
    if (mainWindow || service || !launchWindows.isEmpty())
        application.exec();
    fontWarmUp.finish();
    endAtOnceOnWayland(exitCode);
    return exitCode;
}
