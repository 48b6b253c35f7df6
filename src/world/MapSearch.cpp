#include "world/MapSearch.h"

#include "base/CityTable.h"

#include <array>
#include <cstdlib>

namespace {

// Every dot's position, projected once: a tap tests all of them up to four times.
const QPoint* projectedCities() {
    static const auto table = [] {
        std::array<QPoint, kCityCount> points;
        for (int i = 0; i < kCityCount; ++i)
            points[i] = MapPosition(CityTable[i].longitude, CityTable[i].latitude);
        return points;
    }();
    return table.data();
}

} // namespace

int MapDegrees(int hundredths) {
    return hundredths / 100 + (hundredths % 100) / 60;
}

QPoint MapPosition(int longitude, int latitude) {
    return QPoint(static_cast<int>(120.0 + MapDegrees(longitude) * 0.66666),
                  static_cast<int>(73.0 - MapDegrees(latitude) * 0.86666));
}

QPoint CityMapPosition(int city) {
    return projectedCities()[city];
}

QList<int> MapSearchPass(int x, int y, int radius, bool& overflowed) {
    const QPoint* points = projectedCities();
    QList<int> hits;
    overflowed = false;
    for (int i = 0; i < kCityCount; ++i) {
        if (std::abs(x - points[i].x()) > radius || std::abs(y - points[i].y()) > radius)
            continue;
        if (hits.size() == kMaxMapHits) {
            overflowed = true;
            break;
        }
        hits.append(i);
    }
    return hits;
}

QList<int> SearchMapNear(int x, int y) {
    bool overflowed = false;
    const QList<int> near = MapSearchPass(x, y, 7, overflowed);
    QList<int> wide;
    if (!overflowed && near.size() <= 6) {
        wide = MapSearchPass(x, y, 12, overflowed);
        if (!overflowed && wide.size() < 16)
            return wide;
    } else if (!overflowed) {
        if (near.size() < 16)
            return near;
    }
    // Narrowing only shortens a long list: a tap between the dots of a crowded region,
    // which the narrow pass leaves empty, still offers the cities the closest wider pass
    // found.
    const QList<int> narrow = MapSearchPass(x, y, overflowed ? 3 : 5, overflowed);
    if (!narrow.isEmpty())
        return narrow;
    return near.isEmpty() ? wide : near;
}
