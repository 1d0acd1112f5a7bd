#include "desktop/fileuri.h"

#include "store/error.h"

#include <QString>

#include <cctype>

namespace {

constexpr char FileScheme[] = "file://";

// RFC 3986: a scheme is a letter followed by letters, digits, "+", "-" or ".", ended by ":".
bool hasScheme(const QByteArray& argument) {
    const qsizetype colon = argument.indexOf(':');
    if (colon < 1 || !std::isalpha(static_cast<unsigned char>(argument.front())))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(argument.at(i));
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

[[noreturn]] void refuse(const QByteArray& uri) {
    throw ForkwiseError(QStringLiteral("Forkwise opens local files only: %1").arg(QString::fromUtf8(uri)));
}

} // namespace

QByteArray localPathOf(const QByteArray& argument) {
    if (!hasScheme(argument))
        return argument;
    if (!argument.startsWith(FileScheme))
        refuse(argument);
    const QByteArray rest = argument.mid(qsizetype(sizeof FileScheme) - 1);
    const qsizetype slash = rest.indexOf('/');
    const QByteArray host = slash < 0 ? rest : rest.left(slash);
    if (slash < 0 || (!host.isEmpty() && host != "localhost"))
        refuse(argument);
    return QByteArray::fromPercentEncoding(rest.mid(slash));
}
