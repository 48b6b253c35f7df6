#include "resources/Artwork.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

// The artwork's sources, "bitmaps/<id>" and "toolbars/<id>".
QStringList sources() {
    QStringList pictures;
    for (const char* folder : {"bitmaps", "toolbars"}) {
        const QDir dir(QStringLiteral(ROAMWISE_ARTWORK_SOURCES "/") + QLatin1String(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files))
            pictures << QLatin1String(folder) + QLatin1Char('/') + QFileInfo(name).baseName();
    }
    return pictures;
}

QImage drawSvg(const QString& picture, qreal ratio) {
    QSvgRenderer renderer(QStringLiteral(ROAMWISE_ARTWORK_SOURCES "/%1.svg").arg(picture));
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Every picture is built at every scale, pixel for pixel what its SVG draws at that scale,
// and nothing else is built.
TEST(ArtworkTest, EveryPictureIsBuiltAtEveryScaleAsItsSvgDrawsThere) {
    const QStringList pictures = sources();
    ASSERT_GT(pictures.size(), 70);
    for (const QString& picture : pictures) {
        for (int scale = 1; scale <= 8; ++scale) {
            const QImage built = builtArtwork(picture, scale);
            ASSERT_FALSE(built.isNull()) << picture.toStdString() << " at " << scale;
            EXPECT_EQ(built.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      drawSvg(picture, scale))
                << picture.toStdString() << " at " << scale;
        }
    }
    int builtFiles = 0;
    for (int scale = 1; scale <= 8; ++scale) {
        for (const char* folder : {"bitmaps", "toolbars"})
            builtFiles += int(QDir(QStringLiteral(":/artwork/%1x/%2").arg(scale).arg(folder))
                                  .entryList(QDir::Files)
                                  .size());
    }
    EXPECT_EQ(builtFiles, pictures.size() * 8);
}

// Between whole scales (a screen of fractional density) and past the largest, the picture
// has the size its SVG would have there and looks like it: the larger built one scaled.
TEST(ArtworkTest, OtherRatiosGetTheSizeTheSvgWouldHaveAndItsLook) {
    for (const QString& picture : {QStringLiteral("bitmaps/133"), QStringLiteral("bitmaps/162"),
                                   QStringLiteral("toolbars/197")}) {
        for (const qreal ratio : {1.25, 1.5, 2.75, 10.0}) {
            const QImage drawn = drawSvg(picture, ratio);
            const QImage built =
                builtArtwork(picture, ratio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(built.size(), drawn.size()) << picture.toStdString() << " at " << ratio;
            // Close, pixel for pixel: on average within a few steps of 255 per channel.
            qint64 difference = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = drawn.pixel(x, y);
                    const QRgb b = built.pixel(x, y);
                    difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) +
                                  qAbs(qBlue(a) - qBlue(b)) + qAbs(qAlpha(a) - qAlpha(b));
                }
            }
            EXPECT_LT(double(difference) / (4.0 * drawn.width() * drawn.height()), 8.0)
                << picture.toStdString() << " at " << ratio;
        }
    }
}

TEST(ArtworkTest, APictureThatIsNotBuiltIsNull) {
    for (const qreal ratio : {1.0, 1.5, 8.0, 12.0})
        EXPECT_TRUE(builtArtwork(QStringLiteral("bitmaps/1"), ratio).isNull()) << ratio;
    EXPECT_TRUE(builtArtwork(QStringLiteral("bitmaps/133"), 0).isNull());
}

} // namespace
