#include "app/startupchecks.h"

#include "app/terminal.h"
#include "app/translations.h"
#include "store/location.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    // Copied, as the context's pointer need not outlive the handler call.
    QByteArray category;
    QString text;
};

//: Said on the terminal after the program's name when no display can be reached.
const char* const NoDisplay = QT_TRANSLATE_NOOP(
    "StartupChecks", "cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one");
// The session bus starts the service with its own environment, not the requester's.
//: Said on the terminal after the program's name, after the missing display: %1 is the command.
const char* const NoDisplayForService =
    QT_TRANSLATE_NOOP("StartupChecks", "the session bus starts the service in its activation environment, "
                                       "which needs the desktop session's DISPLAY or WAYLAND_DISPLAY; the "
                                       "session gives them to it with: %1");
const char* const ActivationCommand =
    "dbus-update-activation-environment --systemd DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_CONFIG_HOME";

bool reportedForService = false;
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

// The session's translation of a text, asked of the translators themselves: a display is found
// missing while the application that would install them is being made.
QString translatedEarly(const char* context, const char* text) {
    const QString programFolder =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    for (const std::unique_ptr<QTranslator>& translator :
         sessionTranslators(sessionLanguageNames(), translationFolders(programFolder))) {
        const QString translated = translator->translate(context, text);
        if (!translated.isEmpty())
            return translated;
    }
    return QString::fromUtf8(text);
}

QString translatedEarly(const char* text) {
    return translatedEarly("StartupChecks", text);
}

// A diagnostic, in the form every diagnostic has.
void report(const QString& message) {
    const QString line = translatedEarly(Diagnostics::Context, Diagnostics::Form).arg(message);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        report(translatedEarly(NoDisplay));
        if (reportedForService)
            report(translatedEarly(NoDisplayForService).arg(QLatin1String(ActivationCommand)));
        ::_exit(1);
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

void useAccountHomeWhenHomeIsUnset() {
    if (qEnvironmentVariableIsEmpty("HOME"))
        qputenv("HOME", QFile::encodeName(homeDirectory()));
}

void reportMissingDisplay(bool service) {
    reportedForService = service;
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrReport);
}

void stopReportingMissingDisplay() {
    // Restored before the replay: holdOrReport would otherwise append to the list being walked.
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : *heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    delete heldMessages;
    heldMessages = nullptr;
}

void leaveStandardFiles(bool errorsToo) {
    // Without close-on-exec: where a standard descriptor was closed, the opened one is it.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0)
        return;
    for (int standard = STDIN_FILENO; standard <= (errorsToo ? STDERR_FILENO : STDOUT_FILENO); ++standard)
        if (standard != null)
            ::dup2(null, standard);
    if (null > STDERR_FILENO)
        ::close(null);
}
