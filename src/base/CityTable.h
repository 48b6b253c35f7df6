#pragma once

#include "base/AtlasCounts.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// One row of the built-in city table. Texts are constant data compiled into the program.
struct CityRecord {
    QStringView name;        // English, with ", ST" for cities of the USA, Canada and Australia
    QStringView nameChinese; // Traditional Chinese, same Latin suffix
    QStringView dstStart;    // rule "w=m=d", empty when the city keeps no daylight time
    QStringView dstEnd;
    QStringView airport;      // three letters, or "ABC#CUR#power#" overriding the country's facts
    QStringView phoneCodes;   // "country#area", area "0" = none
    QStringView dstHours;     // switch hours, see CTravelUtil::DstHours
    std::int32_t longitude;   // hundredths of a degree, east positive
    std::int32_t latitude;    // hundredths of a degree, north positive
    std::int32_t biasMinutes; // UTC minus local standard time
    std::int32_t countryIndex;
    const char* zone; // IANA time-zone name; the clock arithmetic does not use it
};

struct CountryRecord {
    QStringView name;
    QStringView nameChinese;
    QStringView currencyPower;   // "", "CUR#" or "CUR#plugs,voltage,frequency#"
    QStringView currentCurrency; // the ISO 4217 code in use today
};

extern const CityRecord CityTable[kCityCount];
extern const CountryRecord CountryTable[kCountryCount];

// Names in the language the setting UseCCity chooses (1 = Chinese), never the device's.
QString CityDisplayName(int city);
QString CountryDisplayName(int country);
// Lowest index whose display name equals text exactly (case-sensitive).
std::optional<int> FindCityByName(const QString& text);
// The city of the atlas for an IANA zone name: among the cities with that zone, the one the
// zone is named after ("Europe/London": London), else the first in the table; nullopt when
// no city has the zone.
std::optional<int> CityOfZone(const QByteArray& zone);
// The city's own currency where its row names one; otherwise its country's: today's code
// while zoneRules chooses today's rules, the table's code with the table's rules.
QString CityCurrencyCode(int city);
// "plugs,voltage,frequency", or "?" when nothing is known.
QString CityPowerText(int city);

// The dialling codes of a city; an area code of "0" comes back empty.
struct PhoneCodes {
    QString country;
    QString area;
};
PhoneCodes CityPhoneCodes(int city);
