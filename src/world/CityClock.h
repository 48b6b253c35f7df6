#pragma once

#include <QByteArray>
#include <QDateTime>

// A city's clock state now, as every clock of the program reads it: its standard bias (UTC
// minus local standard time, in minutes) and its daylight flag, so that local time is
// UTC - bias + 60 * dst. The setting zoneRules picks the rules: 1, today's, from the city's
// zone in the system's zone database; 0, the table's own rules.
struct CityZone {
    int bias = 0;
    int dst = 0;
};

CityZone CityZoneNow(int city);

// True while the setting chooses today's rules.
bool UsingTodaysZoneRules();

// True when today's rules are chosen but the system's zone database lacks the city's zone,
// so its clock keeps the table's rules.
bool CityFallsBackToTableRules(int city);

// One stretch of a zone's time between two switches, as the zone data gives it: from when,
// its offset from UTC and how much of that is daylight time (negative in zones whose data
// calls winter time a negative daylight time), in seconds.
struct ZonePeriod {
    QDateTime start;
    int offset = 0;
    int daylight = 0;
};

// The clock state during `current`, between `previous` and `next` (default periods where the
// zone has no switch before or after it).
CityZone ZoneStateIn(const ZonePeriod& previous, const ZonePeriod& current, const ZonePeriod& next);

// Tests stand in for a system whose zone database lacks these zones; an empty list ends it.
void PinMissingZones(const QList<QByteArray>& zones);
