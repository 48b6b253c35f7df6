/*
 * Gathers one city's fact lines into a CityFacts value. BuildCityFacts refreshes the device zone,
 * then reads the city's table row, phone codes, currency, clock state and power text in turn,
 * while the helpers format positions, rates and times. The time, date and offset all use one
 * CityZone, so they share the same bias and daylight flag.
 */
#include "world/CityFacts.h"

#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/TravelUtil.h"
#include "resources/Strings.h"
#include "world/CityClock.h"

namespace {

QString positionText(int value, int positive, int negative) {
    const int magnitude = value < 0 ? -value : value;
    const int minutes = static_cast<int>((magnitude % 100) * 0.6);
    return QStringLiteral("%1 %2%3%4'")
        .arg(loadString(value < 0 ? negative : positive))
        .arg(magnitude / 100)
        .arg(QChar(176))
        .arg(minutes);
}

QString rateText(const QString& code) {
    for (int i = 0; i < currencyTable().count && i < kCurrencyCapacity; ++i) {
        if (currencyTable().entries[i].code == code)
            return CNumberText().FormatDouble(currencyTable().entries[i].rate, -1);
    }
    return QStringLiteral("?");
}

QString timeText(int hour, int minute, int dst, int bias) {
    QString suffix;
    if (worldTime().twelveHourClock == 1) {
        suffix = QStringLiteral("am");
        if (hour > 12) {
            hour -= 12;
            suffix = QStringLiteral("pm");
        }
    }
    return QString::asprintf("%02d:%02d", hour, minute) + suffix + QStringLiteral(" (") +
           CityOffsetText(bias) + (dst ? QStringLiteral(" DST)") : QStringLiteral(")"));
}

} // namespace

QString CityOffsetText(int biasMinutes) {
    // A negated positive bias prints its own minus, so only zero and negative biases need a plus:
    // -330 gives +5.50, 210 gives -3.50.
    const QString sign = biasMinutes <= 0 ? QStringLiteral("+") : QString();
    if (biasMinutes % 60 != 0)
        return sign + QString::asprintf("%.2f", -biasMinutes / 60.0);
    return sign + QString::number(biasMinutes / -60);
}

// city must be a valid table index, as nothing here checks it.
CityFacts BuildCityFacts(int city) {
    CTravelUtil util;
    util.DeviceTimeZone();
    const CityRecord& row = CityTable[city];
    CityFacts facts;
    facts.basic[0] = loadString(strid::CityCountryLabel) + CountryDisplayName(row.countryIndex);
    const PhoneCodes phone = CityPhoneCodes(city);
    facts.basic[1] = loadString(strid::CityCountryCodeLabel) + phone.country +
                     QStringLiteral("  ") + loadString(strid::CityAreaCodeLabel) + phone.area;
    const QString code = CityCurrencyCode(city);
    facts.basic[2] = loadString(strid::Currency) + u':' + code;
    if (code != u"USD")
        facts.basic[2] += QStringLiteral(" (1 USD=") + rateText(code) + u' ' + code + u')';
    const CityZone zone = CityZoneNow(city);
    facts.dst = zone.dst;
    facts.dayOffset = util.CityLocalTime(zone.bias, zone.dst, facts.hour, facts.minute);
    QString date;
    util.CityDateText(date, zone.bias, zone.dst, 0);
    facts.basic[3] = loadString(strid::CityDateLabel) + date + u' ' +
                     timeText(facts.hour, facts.minute, facts.dst, zone.bias);

    if (CityFallsBackToTableRules(city))
        facts.rulesNote = loadString(strid::CityTableRules);

    facts.location = loadString(strid::CityLocationLabel) +
                     positionText(row.longitude, strid::East, strid::West) + QStringLiteral("  ") +
                     positionText(row.latitude, strid::North, strid::South);
    facts.airport = loadString(strid::CityAirportLabel) + u' ' + row.airport.left(3).toString();
    const QString power = CityPowerText(city);
    // Only the leading letters A to F count: the page turns each into an index into six bitmaps,
    // so no other character may get through.
    for (const QChar c : power) {
        if (c < u'A' || c > u'F')
            break;
        facts.plugs += c;
    }
    // Only the first comma splits, so later ones stay in the voltage text; without a comma the
    // whole text is shown.
    const qsizetype comma = power.indexOf(u',');
    facts.voltage =
        loadString(strid::CityVoltageLabel) + (comma < 0 ? power : power.mid(comma + 1));
    return facts;
}
