#include "base/CityTable.h"
#include "resources/Bitmaps.h"
#include "world/MapSearch.h"

#include <QImage>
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

} // namespace
