#pragma once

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
