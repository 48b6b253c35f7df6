#include "world/CityFacts.h"

#include "converter/CurrencyTable.h"
#include "converter/NumberText.h"
#include "settings/TravelUtil.h"
#include "world/CityClock.h"
#include "world/CityTable.h"

namespace {

QString positionText(int value, QChar positive, QChar negative) {
    const int magnitude = value < 0 ? -value : value;
    const int minutes = static_cast<int>((magnitude % 100) * 0.6);
    return QStringLiteral("%1 %2%3%4'")
        .arg(value < 0 ? negative : positive)
        .arg(magnitude / 100)
        .arg(QChar(176))
        .arg(minutes);
}

QString rateText(const QString& code) {
    for (int i = 0; i < currencyCount && i < kCurrencyCapacity; ++i) {
        if (CurrencyTable[i].code == code)
            return CNumberText().FormatDouble(CurrencyTable[i].rate, -1);
    }
    return QStringLiteral("?");
}

QString timeText(int hour, int minute, int dst, int bias) {
    QString suffix;
    if (twelveHourClock == 1) {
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
    const QString sign = biasMinutes <= 0 ? QStringLiteral("+") : QString();
    if (biasMinutes % 60 != 0)
        return sign + QString::asprintf("%.2f", -biasMinutes / 60.0);
    return sign + QString::number(biasMinutes / -60);
}

CityFacts BuildCityFacts(int city) {
    CTravelUtil util;
    util.DeviceTimeZone();
    const CityRecord& row = CityTable[city];
    CityFacts facts;
    facts.basic[0] = QStringLiteral("Country/Area:") + CountryDisplayName(row.countryIndex);
    const PhoneCodes phone = CityPhoneCodes(city);
    facts.basic[1] = QStringLiteral("Country Code:") + phone.country +
                     QStringLiteral("  Area Code:") + phone.area;
    const QString code = CityCurrencyCode(city);
    facts.basic[2] = QStringLiteral("Currency:") + code;
    if (code != u"USD")
        facts.basic[2] += QStringLiteral(" (1 USD=") + rateText(code) + u' ' + code + u')';
    const CityZone zone = CityZoneNow(city);
    facts.dst = zone.dst;
    facts.dayOffset = util.CityLocalTime(zone.bias, zone.dst, facts.hour, facts.minute);
    QString date;
    util.CityDateText(date, zone.bias, zone.dst, 0);
    facts.basic[3] = QStringLiteral("Date:") + date + u' ' +
                     timeText(facts.hour, facts.minute, facts.dst, zone.bias);

    facts.location = QStringLiteral("Location:") + positionText(row.longitude, u'E', u'W') +
                     QStringLiteral("  ") + positionText(row.latitude, u'N', u'S');
    facts.airport = QStringLiteral("Airport: ") + row.airport.left(3).toString();
    const QString power = CityPowerText(city);
    for (const QChar c : power) {
        if (c < u'A' || c > u'F')
            break;
        facts.plugs += c;
    }
    const qsizetype comma = power.indexOf(u',');
    facts.voltage = QStringLiteral("Voltage:") + (comma < 0 ? power : power.mid(comma + 1));
    return facts;
}
