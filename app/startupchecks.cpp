#include "app/startupchecks.h"

#include "store/location.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

const char* reportedName = "forkwise";
QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one\n",
                     reportedName);
        ::_exit(1);
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

void useAccountHomeWhenHomeIsUnset() {
    if (qEnvironmentVariableIsEmpty("HOME"))
        qputenv("HOME", QFile::encodeName(homeDirectory()));
}

void reportMissingDisplay(const char* programName) {
    reportedName = programName;
    heldMessages = new QList<HeldMessage>;
    previousHandler = qInstallMessageHandler(holdOrReport);
}

void stopReportingMissingDisplay() {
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
