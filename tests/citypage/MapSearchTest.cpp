/*
 * Checks how coordinates in hundredths become map pixels and how a tap finds cities near it.
 * MapSearchPass does one search at a fixed radius; SearchMapNear picks the radius from what the
 * first pass finds, so its results are compared with a direct pass at the expected radius.
 */
#include "world/MapSearch.h"
#include "home/CityNamed.h"

#include <gtest/gtest.h>

namespace {

// The last two digits count as a full degree from 60 up: 2159 stays 21 and 2160 becomes 22, with
// the same limit below zero.
TEST(MapProjection, HundredthsRoundAwayFromZeroOnlyFromSixty) {
    const struct {
        int hundredths, degrees;
    } cases[] = {{-12275, -123}, {-17520, -175}, {2130, 21}, {2159, 21},  {2160, 22},
                 {-59, 0},       {-60, -1},      {0, 0},     {18000, 180}};
    for (const auto& c : cases)
        EXPECT_EQ(MapDegrees(c.hundredths), c.degrees) << c.hundredths;
}

TEST(MapProjection, TheMapSpansThePageWidth) {
    EXPECT_EQ(MapPosition(-18000, 8400), QPoint(0, 0));
    EXPECT_EQ(MapPosition(18000, 0), QPoint(239, 73));
    EXPECT_EQ(MapPosition(0, -5000), QPoint(120, 116));
    // Taipei, 12150 and 2503: whole degrees 121 and 25.
    EXPECT_EQ(CityMapPosition(cityNamed("Taipei")), QPoint(200, 51));
}

// Tests a square, not a circle, and the ascending table order. An empty list passes, so callers
// check the size as well.
bool allWithin(const QList<int>& hits, int x, int y, int radius) {
    for (const int city : hits) {
        const QPoint p = CityMapPosition(city);
        if (std::abs(p.x() - x) > radius || std::abs(p.y() - y) > radius)
            return false;
    }
    return std::is_sorted(hits.begin(), hits.end());
}

TEST(MapSearch, APassKeepsTwentyInTableOrderAndMarksTheTwentyFirst) {
    bool overflowed = false;
    const QList<int> hits = MapSearchPass(120, 20, 7, overflowed);
    EXPECT_TRUE(overflowed);
    EXPECT_EQ(hits.size(), kMaxMapHits);
    EXPECT_TRUE(allWithin(hits, 120, 20, 7));
    // The flag is still true from the crowded pass, so this also shows that a pass clears it.
    EXPECT_EQ(MapSearchPass(0, 0, 7, overflowed), QList<int>());
    EXPECT_FALSE(overflowed);
}

TEST(MapSearch, TheFirstSearchDecidesWhetherToWidenOrNarrow) {
    const struct {
        int x, y;
        int radius; // the pass whose result is offered
        int count;
    } cases[] = {
        {120, 20, 3, 2},  // over 20 within 7 (Scotland, Norway): 3 pixels
        {116, 20, 5, 5},  // 16 within 7: 5 pixels
        {129, 16, 7, 7},  // 7 within 7: final
        {134, 9, 12, 7},  // one within 7 (Bergen): widened to 12
        {60, 110, 12, 1}, // none within 7, Santiago within 12
    };
    for (const auto& c : cases) {
        const QList<int> hits = SearchMapNear(c.x, c.y);
        bool overflowed = false;
        // Comparing whole lists checks the order too, not just which cities were found.
        EXPECT_EQ(hits, MapSearchPass(c.x, c.y, c.radius, overflowed)) << c.x << "," << c.y;
        EXPECT_EQ(hits.size(), c.count) << c.x << "," << c.y;
    }
}

TEST(MapSearch, ANarrowingThatFindsNothingKeepsTheCloserCities) {
    // Three within 7 pixels, 16 within 12, none within 5.
    bool overflowed = false;
    // The search widens from 7 to 12, then narrows to 5 and comes up empty, so the three from the
    // first pass stand.
    EXPECT_EQ(SearchMapNear(127, 14), MapSearchPass(127, 14, 7, overflowed));
    EXPECT_EQ(SearchMapNear(127, 14).size(), 3);
    // None within 7, over 20 within 12, none within 3: the first twenty within 12.
    const QList<int> wide = SearchMapNear(114, 15);
    EXPECT_EQ(wide.size(), kMaxMapHits);
    EXPECT_TRUE(allWithin(wide, 114, 15, 12));
}

TEST(MapSearch, TapsAwayFromEveryCityFindNothing) {
    // The halved extremes leave room to subtract a map coordinate without overflowing an int.
    for (const QPoint at : {QPoint(0, 0), QPoint(-5, -5), QPoint(239, 247), QPoint(100, 300),
                            QPoint(INT_MIN / 2, INT_MAX / 2)})
        EXPECT_TRUE(SearchMapNear(at.x(), at.y()).isEmpty()) << at.x() << "," << at.y();
}

} // namespace
