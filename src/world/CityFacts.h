#pragma once

#include <QString>

// The fact lines the world city page shows for a city, built from the tables, the clock
// engine and the currency table.
struct CityFacts {
    QString basic[4];  // country, telephone codes, currency and rate, date and time
    QString location;  // travel view: "Location:E 121°30'  N 25°1'"
    QString airport;   // "Airport: TPE"
    QString voltage;   // "Voltage:110V,60Hz"
    QString plugs;     // plug letters A to F in drawing order
    QString rulesNote; // said when today's rules are chosen but the zone data lacks the zone
    int dst = 0;
    int hour = 0;
    int minute = 0;
    int dayOffset = 0;
};

// Refreshes the device zone first, as the page does when a city is chosen.
CityFacts BuildCityFacts(int city);
// "+8", "+5.50", "-3.50", "+0": the city's standard offset as the page writes it.
QString CityOffsetText(int biasMinutes);
