#include "app/commandline.h"
#include "app/icons.h"
#include "config/configur.h"
#include "launch/launchform.h"
#include "platform/messages.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

#include <memory>

int main(int argc, char* argv[]) {
    // The arguments are taken before Qt sees the command line, and Qt gets the program's name
    // alone, so that a file named like one of Qt's options ("-style", "-reverse") stays a file.
    const QByteArrayList arguments = commandArguments(argc, argv);
    char fallbackName[] = "forkwise";
    char* programName = argc > 0 ? argv[0] : fallbackName;
    int qtArgc = 1;
    char* qtArgv[] = {programName, nullptr};

    QApplication application(qtArgc, qtArgv);
    // The title captions the error box. It is no display name, which Qt would add to every window title.
    QApplication::setApplicationName(messages::applicationTitle(QFile::decodeName(programName)));
    QApplication::setApplicationVersion(QStringLiteral(FORKWISE_VERSION));
    // Ties the windows to the installed desktop entry, whose name and icon the desktop then shows.
    QApplication::setDesktopFileName(QStringLiteral("forkwise"));
    QApplication::setWindowIcon(mainIcon());

    // Both lists live as long as the program, whatever its mode.
    QByteArrayList AppPaths;
    QByteArrayList CurrentPairs;

    std::unique_ptr<QWidget> mainWindow;
    if (!arguments.isEmpty())
        mainWindow = std::make_unique<TLaunchForm>(arguments.first(), AppPaths);
    else
        mainWindow = std::make_unique<TConfigureForm>(CurrentPairs);
    mainWindow->show();
    application.exec();
    return 0;
}
