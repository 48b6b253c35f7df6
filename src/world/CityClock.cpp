#include "world/CityClock.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "platform/DeviceZone.h"

#include <QTimeZone>
#include <optional>

namespace {

QList<QByteArray> missingZones;

// Building a zone reads the zone database, so each city's is built once; its state is kept
// until the zone's next switch.
struct ZoneCache {
    std::optional<QTimeZone> zone;
    QDateTime from;
    QDateTime until;
    CityZone state;
};

ZoneCache& cacheOf(int city) {
    static ZoneCache caches[kCityCount];
    ZoneCache& cache = caches[city];
    if (!cache.zone)
        cache.zone = QTimeZone(QByteArray(CityTable[city].zone));
    return cache;
}

bool zoneKnown(int city) {
    return cacheOf(city).zone->isValid() && !missingZones.contains(CityTable[city].zone);
}

ZonePeriod periodOf(const QTimeZone::OffsetData& data) {
    return {data.atUtc, data.offsetFromUtc, data.daylightTimeOffset};
}

// A winter of negative daylight time lasts months; a step back for a few weeks (Ramadan in
// Morocco) does not make the rest of the year daylight time.
constexpr qint64 kShortestWinterDays = 60;

} // namespace

CityZone ZoneStateIn(const ZonePeriod& previous, const ZonePeriod& current,
                     const ZonePeriod& next) {
    const int total = current.offset / 60;
    // Daylight time adds an hour to the standard bias; a zone that adds another amount keeps
    // its exact local time through the bias.
    if (current.daylight > 0)
        return {-(total - 60), 1};
    // Irish data calls winter time a negative daylight time: the winter is the standard time
    // and the summer between two winters daylight time, as the Irish clocks are read. A
    // summer that no winter follows is a lasting change (Namibia's in 2017).
    const bool betweenNegativeWinters = current.daylight == 0 && previous.daylight < 0 &&
                                        next.daylight < 0 && previous.offset < current.offset &&
                                        previous.start.isValid() &&
                                        previous.start.daysTo(current.start) >= kShortestWinterDays;
    if (betweenNegativeWinters)
        return {-(total - 60), 1};
    return {-total, 0};
}

bool UsingTodaysZoneRules() {
    return settings().zoneRules == 1;
}

bool CityFallsBackToTableRules(int city) {
    return UsingTodaysZoneRules() && !zoneKnown(city);
}

CityZone CityZoneNow(int city) {
    const CityRecord& row = CityTable[city];
    if (UsingTodaysZoneRules() && zoneKnown(city)) {
        ZoneCache& cache = cacheOf(city);
        const QDateTime now = DeviceZone::localNow().toUTC();
        if (!cache.from.isValid() || now < cache.from ||
            (cache.until.isValid() && now >= cache.until)) {
            const QTimeZone& zone = *cache.zone;
            // The switch that began the period in force, the one before it and the next.
            QTimeZone::OffsetData current = zone.previousTransition(now.addMSecs(1));
            ZonePeriod previous;
            if (current.atUtc.isValid())
                previous = periodOf(zone.previousTransition(current.atUtc));
            else
                current = zone.offsetData(now); // a zone that never switched
            const QTimeZone::OffsetData next = zone.nextTransition(now);
            cache.state = ZoneStateIn(previous, periodOf(current),
                                      next.atUtc.isValid() ? periodOf(next) : ZonePeriod());
            cache.from = current.atUtc.isValid() ? current.atUtc : now;
            cache.until = next.atUtc;
        }
        return cache.state;
    }
    return {row.biasMinutes, CTravelUtil().IsCityDst(city)};
}

void PinMissingZones(const QList<QByteArray>& zones) {
    missingZones = zones;
}
