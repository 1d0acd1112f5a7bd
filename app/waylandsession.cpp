#include "app/waylandsession.h"

#include "desktop/waylandqueue.h"
#include "widgets/clientdecoration.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char IntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
// Names no integration, so that Qt loads none.
constexpr char NoIntegration[] = "none";
constexpr char ServerDecorations[] = "zxdg_decoration_manager_v1";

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

void chooseWaylandDecorations() {
    if (qEnvironmentVariableIsSet(IntegrationVariable))
        return;
    const std::unique_ptr<WaylandQueue> queue = WaylandQueue::open();
    if (!queue)
        return;
    // Qt chooses the integration the first time it is asked whether OpenGL can run in threads,
    // reading the variable then; started programs never inherit it.
    qputenv(IntegrationVariable, NoIntegration);
    previousHandler = qInstallMessageHandler(dropNoIntegrationReport);
    QOpenGLContext::supportsThreadedOpenGL();
    qInstallMessageHandler(previousHandler);
    qunsetenv(IntegrationVariable);
    if (!queue->offers(ServerDecorations))
        decorateWindowsOnClientSide();
}

void endAtOnceOnWayland(int exitCode) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
