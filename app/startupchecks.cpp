#include "app/startupchecks.h"

#include "app/terminal.h"
#include "app/translations.h"
#include "store/location.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QtGlobal>

#include <unistd.h>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

void holdOrReport(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The application is being made: its translators are not installed yet.
        installSessionTranslations();
        printDiagnostic(QCoreApplication::translate(
            "StartupChecks", "cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one"));
        ::_exit(1);
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

void useAccountHomeWhenHomeIsUnset() {
    if (qEnvironmentVariableIsEmpty("HOME"))
        qputenv("HOME", QFile::encodeName(homeDirectory()));
}

void reportMissingDisplay() {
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
