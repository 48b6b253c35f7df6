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
    // Today's facts, shown while zoneRules chooses today's rules.
    QStringView todayName;       // English name as the place is called today
    QStringView todayAirport;    // an airport with passenger service near the city
    QStringView todayPhoneCodes; // "country#area" as dialled today
    QStringView todayPower;      // rows whose airport overrides the country: their own facts
};

struct CountryRecord {
    QStringView name;
    QStringView nameChinese;
    QStringView currencyPower;   // "", "CUR#" or "CUR#plugs,voltage,frequency#"
    QStringView currentCurrency; // the ISO 4217 code in use today
    QStringView todayName;
    QStringView todayNameChinese;
    QStringView todayPower; // "plugs,voltage,frequency" with the IEC plug letters A to N
};

extern const CityRecord CityTable[kCityCount];
extern const CountryRecord CountryTable[kCountryCount];

// Names in the language the setting UseCCity chooses (1 = Chinese), never the device's; the
// English names as the places are called today while zoneRules chooses today's rules.
QString CityDisplayName(int city);
QString CountryDisplayName(int country);
// Which names CityDisplayName gives: 0 the table's English, 1 today's English, 2 Chinese.
int CityNameChoice();
// The city's other English name (the table's or today's, whichever is not shown) where the
// two differ, else empty; empty too while the names are Chinese.
QString CityOtherName(int city);
// Lowest index whose display name equals text exactly (case-sensitive); failing that, in
// English, the lowest whose other English name does, so a city is found by its old name and
// its new one.
std::optional<int> FindCityByName(const QString& text);
// The city of the atlas for an IANA zone name: among the cities with that zone, the one the
// zone is named after by its table name or today's ("Europe/London": London), else the first
// in the table; nullopt when no city has the zone.
std::optional<int> CityOfZone(const QByteArray& zone);
// The city's own currency where its row names one; otherwise its country's: today's code
// while zoneRules chooses today's rules, the table's code with the table's rules.
QString CityCurrencyCode(int city);
// "plugs,voltage,frequency", or "?" when nothing is known. The plug letters are the table's
// own A to F with the table's rules (see TablePlugType) and the IEC types A to N with today's.
QString CityPowerText(int city);
// The IEC plug type a letter of the table stands for (worked out from the countries that
// carry it): A the US two flat blades, B the earthed round pins of continental Europe
// (Schuko), C the Europlug, D the British three rectangular pins (G), E the Australian
// angled blades (I), F the old British round pins (D). Other characters come back as they
// are.
QChar TablePlugType(QChar letter);
// The three-letter code of the airport the atlas names for the city.
QString CityAirportCode(int city);

// The dialling codes of a city; an area code of "0" comes back empty.
struct PhoneCodes {
    QString country;
    QString area;
};
PhoneCodes CityPhoneCodes(int city);
