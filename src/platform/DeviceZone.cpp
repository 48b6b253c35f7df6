#include "platform/DeviceZone.h"

#include "platform/DeviceClock.h"

namespace {
QTimeZone pinned;
}

// Building the system zone parses its zone file, and the clocks ask for it hundreds of
// times a second: it is built again only when TZ changes.
QTimeZone DeviceZone::zone() {
    if (pinned.isValid())
        return pinned;
    static QByteArray systemTz;
    static QTimeZone system;
    const QByteArray tz = qgetenv("TZ");
    if (!system.isValid() || tz != systemTz) {
        systemTz = tz;
        system = QTimeZone::systemTimeZone();
    }
    return system;
}

DeviceZone::Information DeviceZone::information() {
    const QTimeZone tz = zone();
    const QDateTime at = DeviceClock::nowUtc();
    Information info;
    const int offset = tz.offsetFromUtc(at);
    const int standard = tz.standardTimeOffset(at);
    info.bias = -standard / 60;
    if (tz.hasDaylightTime()) {
        info.period = tz.isDaylightTime(at) ? Period::Daylight : Period::Standard;
        // The daylight bias is the shift the zone is making now; one hour when unknown.
        info.daylightBias = info.period == Period::Daylight ? -(offset - standard) / 60 : -60;
    }
    return info;
}

QDateTime DeviceZone::localNow() {
    return DeviceClock::nowUtc().toTimeZone(zone());
}

void DeviceZone::pin(const QTimeZone& zone) {
    pinned = zone;
}
