#include "world/CityClock.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "platform/DeviceZone.h"

#include <QTimeZone>
#include <optional>

namespace {

// Building a zone reads the zone database, so each city's is built once. Its standard
// offset is the smaller of its January and July offsets of the year: that also reads the
// Irish winter, which the zone data calls negative daylight time, as standard time.
struct ZoneCache {
    std::optional<QTimeZone> zone;
    int year = 0;
    int standardMinutes = 0;
};

ZoneCache& cacheOf(int city) {
    static ZoneCache caches[kCityCount];
    ZoneCache& cache = caches[city];
    if (!cache.zone)
        cache.zone = QTimeZone(QByteArray(CityTable[city].zone));
    return cache;
}

int offsetMinutes(const QTimeZone& zone, const QDateTime& at) {
    return zone.offsetFromUtc(at) / 60;
}

} // namespace

bool UsingTodaysZoneRules() {
    return settings().zoneRules == 1;
}

CityZone CityZoneNow(int city) {
    const CityRecord& row = CityTable[city];
    if (UsingTodaysZoneRules()) {
        ZoneCache& cache = cacheOf(city);
        // A zone the system's database does not know keeps the table's rules.
        if (cache.zone->isValid()) {
            const QDateTime now = DeviceZone::localNow();
            const int year = now.toUTC().date().year();
            if (cache.year != year) {
                const auto midMonth = [year](int month) {
                    return QDateTime(QDate(year, month, 15), QTime(12, 0), Qt::UTC);
                };
                cache.year = year;
                cache.standardMinutes = qMin(offsetMinutes(*cache.zone, midMonth(1)),
                                             offsetMinutes(*cache.zone, midMonth(7)));
            }
            const int total = offsetMinutes(*cache.zone, now);
            // Daylight time adds an hour to the standard bias; a zone that adds another amount
            // keeps its exact local time through the bias.
            if (total > cache.standardMinutes)
                return {-(total - 60), 1};
            return {-total, 0};
        }
    }
    return {row.biasMinutes, CTravelUtil().IsCityDst(city)};
}
