#include "resources/Artwork.h"

#include <QFile>
#include <QImageReader>
#include <QtMath>

namespace {

QImage read(const QString& picture, int scale) {
    QFile file(QStringLiteral(":/artwork/%1x/%2.png").arg(scale).arg(picture));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, "png");
    // Known to be PNG: guessing would load every image format plugin to ask it, SVG's too.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage builtArtwork(const QString& picture, qreal ratio) {
    const int whole = qRound(ratio);
    if (whole >= 1 && whole <= ROAMWISE_LARGEST_SCALE && qFuzzyCompare(ratio, qreal(whole)))
        return read(picture, whole);
    // Drawn down from the next larger picture, it stays sharper than drawn up from the
    // smaller one.
    const int built = qBound(1, qCeil(ratio), ROAMWISE_LARGEST_SCALE);
    const QImage image = read(picture, built);
    if (image.isNull())
        return image;
    const QSize size = image.size() / built * ratio;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
