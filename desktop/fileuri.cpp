#include "desktop/fileuri.h"

#include "desktop/gioassociations.h"
#include "desktop/glibpointers.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QString>

#include <glib.h>

#include <cctype>
#include <memory>

namespace {

// The scheme of an argument that is a URI, in lower case: one that begins "scheme://", the scheme
// a letter followed by letters, digits, "+", "-" or ".", or one that begins "file:". Empty for
// anything else, which is a path ("notes:v2.txt" among them).
QByteArray uriScheme(const QByteArray& argument) {
    if (argument.size() >= 5 && QByteArrayView(argument).first(5).compare("file:", Qt::CaseInsensitive) == 0)
        return "file";
    const qsizetype end = argument.indexOf("://");
    if (end < 1 || !std::isalpha(static_cast<unsigned char>(argument.front())))
        return {};
    for (qsizetype i = 1; i < end; ++i) {
        const auto c = static_cast<unsigned char>(argument.at(i));
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return {};
    }
    return argument.first(end).toLower();
}

[[noreturn]] void refuse(const QByteArray& argument) {
    throw ForkwiseError(QCoreApplication::translate("FileUri", "Forkwise opens local files only: %1")
                            .arg(QString::fromUtf8(argument)));
}

bool isThisHost(const gchar* host) {
    return !host || !*host || g_ascii_strcasecmp(host, "localhost") == 0 ||
           g_ascii_strcasecmp(host, g_get_host_name()) == 0;
}

// A "file:" URI decoded as GIO's local files decode it, with GLib's own decoder, which needs no GIO.
QByteArray pathOfFileUri(const QByteArray& argument) {
    if (argument.contains('\0'))
        refuse(argument);
    const qsizetype fragment = argument.indexOf('#');
    const QByteArray uri = fragment < 0 ? argument : argument.first(fragment);
    gchar* host = nullptr;
    const glib::Text path(g_filename_from_uri(uri.constData(), &host, nullptr));
    const glib::Text hostName(host);
    if (!path || !isThisHost(hostName.get()))
        refuse(argument);
    return QByteArray(path.get());
}

} // namespace

bool asksGio(const QByteArray& argument) {
    const QByteArray scheme = uriScheme(argument);
    return !scheme.isEmpty() && scheme != "file";
}

QByteArray localPathOf(const QByteArray& argument) {
    const QByteArray scheme = uriScheme(argument);
    if (scheme.isEmpty())
        return argument;
    if (scheme == "file")
        return pathOfFileUri(argument);
    const QByteArray path = argument.contains('\0') ? QByteArray() : gio::localPathOfUri(argument);
    if (path.isEmpty())
        refuse(argument);
    return path;
}
