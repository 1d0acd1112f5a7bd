// GIO's headers name a struct member "signals", which Qt's keywords would take: they come first.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "desktop/gioassociations.h"

#include <memory>

namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T> using GObjectPointer = std::unique_ptr<T, ObjectUnref>;

struct GFree {
    void operator()(gpointer text) const { g_free(text); }
};

} // namespace

namespace gio {

QByteArray contentTypeOfName(const QByteArray& fileName) {
    const std::unique_ptr<gchar, GFree> type(g_content_type_guess(fileName.constData(), nullptr, 0, nullptr));
    return QByteArray(type.get());
}

QByteArray defaultApplication(const QByteArray& mimeType) {
    const GObjectPointer<GAppInfo> application(g_app_info_get_default_for_type(mimeType.constData(), FALSE));
    if (!application)
        return {};
    return QByteArray(g_app_info_get_id(application.get()));
}

bool isInstalled(const QByteArray& desktopId) {
    return GObjectPointer<GDesktopAppInfo>(g_desktop_app_info_new(desktopId.constData())) != nullptr;
}

} // namespace gio
