#include "desktop/fileuri.h"

#include "store/error.h"

#include <QCoreApplication>
#include <QString>

#include <glib.h>

#include <cctype>
#include <memory>

namespace {

// The scheme of an argument that begins "scheme://", in lower case, the scheme a letter followed by
// letters, digits, "+", "-" or ".": what a desktop passes for %u. Empty for anything else, which is
// a path ("notes:v2.txt" among them).
QByteArray uriScheme(const QByteArray& argument) {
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

struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

} // namespace

QByteArray localPathOf(const QByteArray& argument) {
    const QByteArray scheme = uriScheme(argument);
    if (scheme.isEmpty())
        return argument;
    if (scheme != "file")
        refuse(argument);
    gchar* host = nullptr;
    const GText path(g_filename_from_uri(argument.constData(), &host, nullptr));
    const GText hostName(host);
    if (!path || (hostName && g_ascii_strcasecmp(hostName.get(), "localhost") != 0))
        refuse(argument);
    return QByteArray(path.get());
}
