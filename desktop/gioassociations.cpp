// GIO's headers name a struct member "signals", which Qt's keywords would take: they come first.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "desktop/gioassociations.h"

#include "desktop/glibpointers.h"
#include "store/error.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <memory>

namespace {

// GIO, with GObject and the libraries behind them, is loaded when it is first asked, not at start:
// only a change of the configured types asks it, a URI that is no "file:" one, a file to start that
// is no program, and the run of --open-with-orders that answers a control home's defaults. Linked, it
// would be mapped, relocated and set up before main in every start of either window: about 1.2 MiB
// of resident memory and 2 ms.
constexpr auto GioLibrary = "libgio-2.0.so.0";

class Gio {
public:
    static const Gio& get() {
        static const Gio loaded;
        return loaded;
    }

    decltype(&g_content_type_guess) contentTypeGuess;
    decltype(&g_app_info_get_default_for_type) appInfoGetDefaultForType;
    decltype(&g_app_info_get_id) appInfoGetId;
    decltype(&g_desktop_app_info_new) desktopAppInfoNew;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_content_type_is_a) contentTypeIsA;
    decltype(&g_app_info_get_all_for_type) appInfoGetAllForType;
    // Files, for the local paths of URIs.
    decltype(&g_file_new_for_uri) fileNewForUri;
    decltype(&g_file_get_path) fileGetPath;

    // What opens a file.
    decltype(&g_file_new_for_path) fileNewForPath;
    decltype(&g_file_query_info) fileQueryInfo;
    decltype(&g_file_info_get_content_type) fileInfoGetContentType;
    decltype(&g_desktop_app_info_get_filename) desktopAppInfoGetFilename;

private:
    Gio() : m_library(dlopen(GioLibrary, RTLD_NOW | RTLD_LOCAL)) {
        if (!m_library)
            fail();
        resolve(contentTypeGuess, "g_content_type_guess");
        resolve(appInfoGetDefaultForType, "g_app_info_get_default_for_type");
        resolve(appInfoGetId, "g_app_info_get_id");
        resolve(desktopAppInfoNew, "g_desktop_app_info_new");
        // GObject's, found through GIO, which depends on it.
        resolve(objectUnref, "g_object_unref");
        resolve(contentTypeIsA, "g_content_type_is_a");
        resolve(appInfoGetAllForType, "g_app_info_get_all_for_type");
        resolve(fileNewForUri, "g_file_new_for_uri");
        resolve(fileGetPath, "g_file_get_path");

        resolve(fileNewForPath, "g_file_new_for_path");
        resolve(fileQueryInfo, "g_file_query_info");
        resolve(fileInfoGetContentType, "g_file_info_get_content_type");
        resolve(desktopAppInfoGetFilename, "g_desktop_app_info_get_filename");
    }

    template <class Function> void resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(m_library, name));
        if (!function)
            fail();
    }

    [[noreturn]] static void fail() {
        throw ForkwiseError(QCoreApplication::translate("Gio", "GIO cannot be loaded: %1")
                                .arg(QString::fromLocal8Bit(dlerror())));
    }

    // Stays loaded for the rest of the process: GIO keeps threads and caches of its own.
    void* m_library;
};

struct ObjectUnref {
    void operator()(gpointer object) const { Gio::get().objectUnref(object); }
};
template <class T> using GObjectPointer = std::unique_ptr<T, ObjectUnref>;

} // namespace

namespace gio {

QByteArray contentTypeOfName(const QByteArray& fileName) {
    const glib::Text type(Gio::get().contentTypeGuess(fileName.constData(), nullptr, 0, nullptr));
    return QByteArray(type.get());
}

QByteArray defaultApplication(const QByteArray& mimeType) {
    const Gio& gio = Gio::get();
    const GObjectPointer<GAppInfo> application(gio.appInfoGetDefaultForType(mimeType.constData(), FALSE));
    if (!application)
        return {};
    return QByteArray(gio.appInfoGetId(application.get()));
}

bool isInstalled(const QByteArray& desktopId) {
    return GObjectPointer<GDesktopAppInfo>(Gio::get().desktopAppInfoNew(desktopId.constData())) != nullptr;
}

bool isSubtype(const QByteArray& type, const QByteArray& parent) {
    return Gio::get().contentTypeIsA(type.constData(), parent.constData());
}

QByteArrayList programOrder(const QByteArray& mimeType) {
    const Gio& gio = Gio::get();
    QByteArrayList order;
    if (const QByteArray first = defaultApplication(mimeType); !first.isEmpty())
        order.append(first);
    GList* applications = gio.appInfoGetAllForType(mimeType.constData());
    for (GList* item = applications; item; item = item->next) {
        const QByteArray id(gio.appInfoGetId(static_cast<GAppInfo*>(item->data)));
        if (!order.contains(id))
            order.append(id);
        gio.objectUnref(item->data);
    }
    g_list_free(applications);
    return order;
}

QByteArray localPathOfUri(const QByteArray& uri) {
    const Gio& gio = Gio::get();
    const GObjectPointer<GFile> file(gio.fileNewForUri(uri.constData()));
    const glib::Text path(gio.fileGetPath(file.get()));
    return QByteArray(path.get());
}

FileOpener defaultOpenerOfFile(const QByteArray& path) {
    const Gio& gio = Gio::get();
    const GObjectPointer<GFile> file(gio.fileNewForPath(path.constData()));
    const GObjectPointer<GFileInfo> info(gio.fileQueryInfo(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                                           G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    // A file that vanished meanwhile has its type from its name alone.
    const char* type = info ? gio.fileInfoGetContentType(info.get()) : nullptr;
    FileOpener opener{type ? QByteArray(type) : contentTypeOfName(path), {}};
    const GObjectPointer<GAppInfo> application(
        gio.appInfoGetDefaultForType(opener.contentType.constData(), FALSE));
    // Every application GIO knows on this system comes from a desktop entry.
    if (application)
        opener.entryPath =
            gio.desktopAppInfoGetFilename(reinterpret_cast<GDesktopAppInfo*>(application.get()));
    return opener;
}

} // namespace gio
