#include "app/waylandsession.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

constexpr char IntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
// Names no integration, so that Qt loads none.
constexpr char NoIntegration[] = "none";

bool chosenHere = false;
QtMessageHandler previousHandler = nullptr;

// Qt reports an integration it cannot load, with the list of those it has; for the one asked
// for here on purpose, that report is no news to anyone.
void dropNoIntegrationReport(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool report =
        type == QtWarningMsg && context.category && qstrcmp(context.category, "qt.qpa.wayland") == 0 &&
        (message.startsWith(QLatin1String("Failed to load client buffer integration: \"none\"")) ||
         message.startsWith(QLatin1String("Available client buffer integrations:")));
    if (!report)
        previousHandler(type, context, message);
}

} // namespace

void useSharedMemoryBuffersOnly() {
    if (qEnvironmentVariableIsSet(IntegrationVariable))
        return;
    qputenv(IntegrationVariable, NoIntegration);
    chosenHere = true;
    previousHandler = qInstallMessageHandler(dropNoIntegrationReport);
}

void settleBufferIntegration() {
    if (!chosenHere)
        return;
    // Qt chooses the integration the first time it is asked whether OpenGL can run in threads;
    // asked now, it has chosen before the variable goes.
    if (onWayland())
        QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(IntegrationVariable);
    qInstallMessageHandler(previousHandler);
    chosenHere = false;
}

void endAtOnceOnWayland(int exitCode) {
    if (!onWayland())
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
