#include "resources/Bitmaps.h"

#include "resources/Artwork.h"

#include <QGuiApplication>
#include <QHash>

namespace {

QPixmap pixmapAt(const QString& picture, qreal ratio) {
    QImage image = builtArtwork(picture, ratio);
    if (image.isNull())
        return QPixmap();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// Reading a picture costs far more than copying a pixmap, and pages copy the same bitmaps
// every second: each is read once per pixel ratio.
QPixmap cached(const QString& picture) {
    static QHash<QString, QPixmap> cache;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QString key = picture + QLatin1Char('@') + QString::number(ratio);
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, pixmapAt(picture, ratio));
    return it.value();
}

} // namespace

QPixmap loadBitmap(int id) {
    return cached(QStringLiteral("bitmaps/%1").arg(id));
}

QPixmap loadToolbarBitmap(int id) {
    return cached(QStringLiteral("toolbars/%1").arg(id));
}

namespace {
// Image index of a strip of 16 x 16 images.
QPixmap sliceStrip(const QPixmap& strip, int index) {
    const qreal ratio = strip.devicePixelRatio();
    QPixmap image = strip.copy(QRect(QPoint(qRound(index * 16 * ratio), 0), QSize(16, 16) * ratio));
    image.setDevicePixelRatio(ratio);
    return image;
}
} // namespace

QPixmap loadToolbarImage(int id, int index) {
    return sliceStrip(loadToolbarBitmap(id), index);
}

QPixmap loadImageListImage(int id, int index) {
    return sliceStrip(loadBitmap(id), index);
}
