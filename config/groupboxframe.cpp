#include "config/groupboxframe.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <cstdint>

namespace {

constexpr auto FramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

// A number's bytes as QPixmap::load writes them into its cache keys: in memory order, each byte
// with its low digit first.
template <typename Number> QString keyDigits(Number number) {
    constexpr char digits[] = "0123456789abcdef";
    QString text;
    const auto* byte = reinterpret_cast<const unsigned char*>(&number);
    for (std::size_t i = 0; i < sizeof(Number); ++i) {
        text += QLatin1Char(digits[byte[i] & 0xf]);
        text += QLatin1Char(digits[byte[i] >> 4]);
    }
    return text;
}

// The key under which QPixmap::load keeps a picture read from `info` into a pixmap of the usual kind.
QString loadCacheKey(const QFileInfo& info) {
    constexpr unsigned PixmapType = 0;
    return QLatin1String("qt_pixmap") + info.absoluteFilePath() +
           keyDigits(unsigned(info.lastModified().toSecsSinceEpoch())) +
           keyDigits(std::uint64_t(info.size())) + keyDigits(PixmapType);
}

} // namespace

void cacheGroupBoxFrame() {
    if (QApplication::style()->name() != QLatin1String("fusion"))
        return;
    const QFileInfo info(QString::fromLatin1(FramePicture));
    const QString key = loadCacheKey(info);
    QPixmap cached;
    if (!info.exists() || QPixmapCache::find(key, &cached))
        return;
    QImageReader reader(info.filePath(), "PNG");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    if (!picture.isNull())
        QPixmapCache::insert(key, QPixmap::fromImage(picture));
}
