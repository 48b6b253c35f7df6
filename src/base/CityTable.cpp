/*
 * Answers questions about atlas rows, reading the settings on each call to choose between the
 * table's facts, today's facts and Chinese names, so a changed setting counts from the next call.
 * Indexes must lie within the tables, as nothing here checks them.
 */
#include "base/CityTable.h"

#include "base/Settings.h"

#include <algorithm>

namespace {

bool todays() {
    return settings().zoneRules == 1;
}

// Chinese is tested before the rules because a city row has just one Chinese name, whichever rules
// apply.
QStringView shownName(const CityRecord& row) {
    if (settings().UseCCity == 1)
        return row.nameChinese;
    return todays() ? row.todayName : row.name;
}

} // namespace

QString CityDisplayName(int city) {
    return shownName(CityTable[city]).toString();
}

QString CountryDisplayName(int country) {
    const CountryRecord& row = CountryTable[country];
    if (settings().UseCCity == 1)
        return (todays() ? row.todayNameChinese : row.nameChinese).toString();
    return (todays() ? row.todayName : row.name).toString();
}

int CityNameChoice() {
    if (settings().UseCCity == 1)
        return 2;
    return todays() ? 1 : 0;
}

QString CityOtherName(int city) {
    const CityRecord& row = CityTable[city];
    if (settings().UseCCity == 1 || row.name == row.todayName)
        return QString();
    return (todays() ? row.name : row.todayName).toString();
}

std::optional<int> FindCityByName(const QString& text) {
    for (int i = 0; i < kCityCount; ++i) {
        if (shownName(CityTable[i]) == text)
            return i;
    }
    // A separate second pass lets a shown name late in the table win over another city's other
    // name earlier on. The isEmpty test keeps an empty text from matching a city that has no other
    // name.
    for (int i = 0; i < kCityCount; ++i) {
        if (!CityOtherName(i).isEmpty() && CityOtherName(i) == text)
            return i;
    }
    return std::nullopt;
}

namespace {

// A place name as a zone spells it: without what follows a comma (", ST") or a bracket (a
// former name), without accents, in any case ("Bogotá" is "America/Bogota").
QString placeKey(QStringView name) {
    qsizetype end = name.size();
    for (const QChar stop : {u',', u'('}) {
        if (const qsizetype at = name.indexOf(stop); at >= 0)
            end = std::min(end, at);
    }
    // Form D splits an accented letter into its base and a combining mark, which the next step can
    // then drop.
    QString key = name.left(end).trimmed().toString().normalized(QString::NormalizationForm_D);
    key.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return key.toCaseFolded();
}

} // namespace

std::optional<int> CityOfZone(const QByteArray& zone) {
    if (zone.isEmpty())
        return std::nullopt;
    // "America/New_York" gives "new york"; without a slash lastIndexOf returns -1, so the whole
    // name is used.
    const QString place =
        placeKey(QString::fromLatin1(zone.mid(zone.lastIndexOf('/') + 1)).replace(u'_', u' '));
    std::optional<int> first;
    for (int i = 0; i < kCityCount; ++i) {
        if (zone != CityTable[i].zone)
            continue;
        if (placeKey(CityTable[i].name) == place || placeKey(CityTable[i].todayName) == place)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

QString CityCurrencyCode(int city) {
    const QStringView airport = CityTable[city].airport;
    // Tested before the rules, so a row's own currency holds under both: in "ABC#CUR#power#" the
    // code is the three characters from position 4.
    if (airport.size() > 3 && airport[3] == u'#')
        return airport.mid(4, 3).toString();
    const CountryRecord& country = CountryTable[CityTable[city].countryIndex];
    if (settings().zoneRules == 1)
        return country.currentCurrency.toString();
    return country.currencyPower.left(3).toString();
}

QString CityPowerText(int city) {
    const CityRecord& row = CityTable[city];
    if (todays()) {
        const QStringView power =
            row.todayPower.isEmpty() ? CountryTable[row.countryIndex].todayPower : row.todayPower;
        return power.isEmpty() ? QStringLiteral("?") : power.toString();
    }
    const QStringView airport = row.airport;
    // The power text starts at position 8, and a '#' from there on proves it is present;
    // chopped(1) removes that closing '#'.
    if (airport.indexOf(u'#', 8) >= 0)
        return airport.mid(8).chopped(1).toString();
    const QStringView facts = CountryTable[CityTable[city].countryIndex].currencyPower;
    // The search starts past the '#' that follows the code, so "CUR#" finds no second one and ends
    // as "?".
    const qsizetype close = facts.indexOf(u'#', 4);
    if (close >= 0) {
        const qsizetype open = facts.indexOf(u'#');
        return facts.mid(open + 1, close - open - 1).toString();
    }
    return QStringLiteral("?");
}

QChar TablePlugType(QChar letter) {
    static constexpr char16_t types[] = u"AFCGID";
    // The letter's distance from 'A' is the index: 'E' gives 4, which holds 'I'.
    return letter >= u'A' && letter <= u'F' ? QChar(types[letter.unicode() - u'A']) : letter;
}

QString CityAirportCode(int city) {
    const CityRecord& row = CityTable[city];
    return (todays() ? row.todayAirport : row.airport.left(3)).toString();
}

PhoneCodes CityPhoneCodes(int city) {
    const QStringView codes =
        todays() ? CityTable[city].todayPhoneCodes : CityTable[city].phoneCodes;
    // "44#20" splits into "44" and "20"; without a '#' the whole text is the country code.
    const qsizetype hash = codes.indexOf(u'#', 1);
    if (hash < 0)
        return {codes.toString(), QString()};
    const QStringView area = codes.mid(hash + 1);
    return {codes.left(hash).toString(), area == u"0" ? QString() : area.toString()};
}
