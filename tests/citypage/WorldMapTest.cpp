#include "base/CityTable.h"
#include "resources/Bitmaps.h"
#include "world/MapSearch.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// The map's sea; anything else on it is land or the line of a coast.
bool isSea(QColor c) {
    return std::abs(c.red() - 0xd4) + std::abs(c.green() - 0xe9) + std::abs(c.blue() - 0xf0) < 30;
}

TEST(WorldMap, EveryCitysDotLiesOnLandOrWithinTwoPixelsOfACoast) {
    const QPixmap map = loadBitmap(162);
    ASSERT_EQ(map.deviceIndependentSize().toSize(), QSize(240, 121));
    const QImage image = map.toImage().scaled(240, 121).convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(isSea(image.pixelColor(150, 80))) << "the Indian Ocean";
    ASSERT_FALSE(isSea(image.pixelColor(140, 60))) << "the Sahara";

    QStringList astray;
    for (int city = 0; city < kCityCount; ++city) {
        // The map is drawn two pixels below the page's top.
        const QPoint dot = CityMapPosition(city) - QPoint(0, 2);
        bool nearLand = false;
        for (int dy = -2; dy <= 2 && !nearLand; ++dy) {
            for (int dx = -2; dx <= 2 && !nearLand; ++dx) {
                const QPoint p = dot + QPoint(dx, dy);
                nearLand = dx * dx + dy * dy <= 4 && image.rect().contains(p) &&
                           !isSea(image.pixelColor(p));
            }
        }
        if (!nearLand)
            astray << QStringLiteral("%1 (%2, %3)")
                          .arg(CityTable[city].name.toString())
                          .arg(dot.x())
                          .arg(dot.y());
    }
    EXPECT_TRUE(astray.isEmpty()) << astray.join(", ").toStdString();
}

// The coasts of the map's source: one polygon per subpath, in the picture's pixels.
using Ring = QList<QPointF>;
QList<QList<Ring>> mapCoasts() {
    QFile file(QStringLiteral(ROAMWISE_MAP_SVG));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString svg = QString::fromUtf8(file.readAll());
    static const QRegularExpression pathData(QStringLiteral("<path d=\"([^\"]*)\""));
    static const QRegularExpression point(QStringLiteral("([ML])(-?[0-9.]+) (-?[0-9.]+)"));
    QList<QList<Ring>> coasts;
    for (const QRegularExpressionMatch& path : pathData.globalMatch(svg)) {
        QList<Ring> rings;
        for (const QRegularExpressionMatch& p : point.globalMatch(path.captured(1))) {
            if (p.captured(1) == u"M")
                rings.append(Ring());
            rings.last().append(QPointF(p.captured(2).toDouble(), p.captured(3).toDouble()));
        }
        coasts << rings;
    }
    return coasts;
}

// Even-odd inside test of one polygon with its holes.
bool inside(const QList<Ring>& rings, QPointF at) {
    bool in = false;
    for (const Ring& ring : rings) {
        for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const QPointF a = ring[i];
            const QPointF b = ring[j];
            if ((a.y() > at.y()) != (b.y() > at.y()) &&
                at.x() < (b.x() - a.x()) * (at.y() - a.y()) / (b.y() - a.y()) + a.x())
                in = !in;
        }
    }
    return in;
}

// Kilometres from a place to the nearest coast, measured on the ground: a pixel is 1.5
// degrees of longitude and 1.15 of latitude.
double kmToCoast(const QList<QList<Ring>>& coasts, QPointF at, double latitude) {
    const double kmPerDegree = 111.2;
    const double kx = kmPerDegree / 0.66666 * std::cos(latitude * M_PI / 180);
    const double ky = kmPerDegree / 0.86666;
    double best = 1e9;
    for (const QList<Ring>& rings : coasts) {
        for (const Ring& ring : rings) {
            for (qsizetype i = 0; i < ring.size(); ++i) {
                const QPointF a = ring[i] - at;
                const QPointF b = ring[(i + 1) % ring.size()] - at;
                const QPointF ax(a.x() * kx, a.y() * ky);
                const QPointF d((b.x() - a.x()) * kx, (b.y() - a.y()) * ky);
                const double length = QPointF::dotProduct(d, d);
                const double t =
                    length > 0 ? std::clamp(-QPointF::dotProduct(ax, d) / length, 0.0, 1.0) : 0;
                best = std::min(best, std::hypot(ax.x() + t * d.x(), ax.y() + t * d.y()));
            }
        }
    }
    return best;
}

// The city's own place, not its dot rounded to the pixel, on land as the coastline of the
// map's data (Natural Earth, 1:50m, kept whole near every city) draws it; a city on its shore
// may lie a few kilometres off that line, but not tens.
TEST(WorldMap, EveryCityLiesOnLandAtTheRealCoastline) {
    constexpr double kShoreKm = 10;
    const QList<QList<Ring>> coasts = mapCoasts();
    ASSERT_GT(coasts.size(), 100) << ROAMWISE_MAP_SVG;
    QStringList astray;
    for (int city = 0; city < kCityCount; ++city) {
        const double longitude = CityTable[city].longitude / 100.0;
        const double latitude = CityTable[city].latitude / 100.0;
        // The picture's own projection; it is drawn two pixels below the page's top.
        const QPointF at(120.0 + longitude * 0.66666, 73.0 - latitude * 0.86666 - 2);
        const bool onLand =
            std::any_of(coasts.begin(), coasts.end(),
                        [&](const QList<Ring>& rings) { return inside(rings, at); });
        if (onLand)
            continue;
        const double km = kmToCoast(coasts, at, latitude);
        if (km > kShoreKm)
            astray << QStringLiteral("%1 %2 km out at sea")
                          .arg(CityTable[city].name.toString())
                          .arg(qRound(km));
    }
    EXPECT_TRUE(astray.isEmpty()) << astray.join(", ").toStdString();
}

} // namespace
