#include "world/TerminalCommands.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "platform/CommandOptions.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceZone.h"
#include "world/CityClock.h"
#include "world/CityFacts.h"

#include <QRegularExpression>

namespace {

constexpr int kUsageError = 2;

// The English name without its state or province ("Anchorage, AK" -> "Anchorage").
QStringView bareName(QStringView name) {
    const qsizetype comma = name.indexOf(QLatin1String(", "));
    return comma < 0 ? name : name.left(comma);
}

// Lower case without accents, so that "bogota" finds "Bogotá".
QString plainName(QStringView name) {
    QString plain;
    for (const QChar c : name.toString().normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c.toCaseFolded();
    }
    return plain;
}

// A city by index, by exact English or Chinese name, by English name in any case and
// without accents, or by the English name without its state when that names one city only.
// Blanks around the text do not count. Several such cities leave the list of their names in
// candidates.
std::optional<int> resolveCity(QString text, QStringList& candidates) {
    text = text.trimmed();
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    if (isNumber)
        return index >= 0 && index < kCityCount ? std::optional<int>(index) : std::nullopt;
    for (int i = 0; i < kCityCount; ++i) {
        if (CityTable[i].name == text || CityTable[i].nameChinese == text)
            return i;
    }
    const QString plain = plainName(text);
    for (int i = 0; i < kCityCount; ++i) {
        if (plainName(CityTable[i].name) == plain)
            return i;
    }
    std::optional<int> found;
    for (int i = 0; i < kCityCount; ++i) {
        if (plainName(bareName(CityTable[i].name)) == plain) {
            found = i;
            candidates << CityTable[i].name.toString();
        }
    }
    return candidates.size() == 1 ? found : std::nullopt;
}

std::optional<QDateTime> parseLocalTime(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime at(date, time, DeviceZone::zone());
    // A time that the zone skips (the hour lost to daylight saving) does not exist.
    if (!at.isValid() || at.time() != time || at.date() != date)
        return std::nullopt;
    return at;
}

// The city a command names, or a message on err.
std::optional<int> namedCity(const QString& text, QTextStream& err) {
    QStringList candidates;
    const std::optional<int> city = resolveCity(text, candidates);
    if (city)
        return city;
    if (candidates.size() > 1)
        err << "roamwise: \"" << text << "\" names several cities: " << candidates.join("; ")
            << '\n';
    else
        err << "roamwise: unknown city \"" << text
            << "\" (give an English or Chinese city name, or an index 0 to " << kCityCount - 1
            << ")\n";
    return std::nullopt;
}

int runClocks(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    options.addValue(QStringLiteral("--rules"), QStringLiteral("today|table"));
    options.addValue(QStringLiteral("--at"), QStringLiteral("\"YYYY-MM-DD HH:MM\""));
    if (!options.parse(arguments, err))
        return kUsageError;
    if (const std::optional<QString> rules = options.value(QStringLiteral("--rules"))) {
        if (*rules != u"table" && *rules != u"today") {
            err << "roamwise: --rules takes \"table\" or \"today\"\n";
            return kUsageError;
        }
        // For this run only: the command ends the program, which does not save settings.
        settings().zoneRules = *rules == u"today" ? 1 : 0;
    }
    std::optional<QDateTime> at;
    if (const std::optional<QString> atText = options.value(QStringLiteral("--at"))) {
        at = parseLocalTime(*atText);
        if (!at) {
            err << "roamwise: malformed time \"" << *atText
                << "\" (expected \"YYYY-MM-DD HH:MM\", a local time that exists)\n";
            return kUsageError;
        }
    }
    QList<int> cities;
    for (const QString& name : options.arguments()) {
        const std::optional<int> city = namedCity(name, err);
        if (!city)
            return kUsageError;
        cities << *city;
    }
    if (cities.isEmpty()) {
        for (const int city : {settings().city1, settings().city2, settings().city3,
                               settings().city4, settings().city5}) {
            if (city >= 0 && city < kCityCount)
                cities << city;
        }
    }
    if (at)
        DeviceClock::pin(*at); // the command ends the program, so the pin is not released
    CTravelUtil util;
    util.DeviceTimeZone();
    for (const int city : cities) {
        const CityZone zone = CityZoneNow(city);
        int hour = 0;
        int minute = 0;
        const int offset = util.CityLocalTime(zone.bias, zone.dst, hour, minute);
        QString date;
        util.CityDateText(date, zone.bias, zone.dst, 1);
        out << city << '\t' << CityDisplayName(city) << '\t'
            << QString::asprintf("%02d:%02d", hour, minute) << '\t'
            << (offset > 0 ? QStringLiteral("+%1").arg(offset) : QString::number(offset)) << '\t'
            << zone.dst << '\t' << CityOffsetText(zone.bias) << (zone.dst ? " DST" : "") << '\t'
            << date << '\n';
    }
    return 0;
}

int runCity(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    CommandOptions options;
    if (!options.parse(arguments, err))
        return kUsageError;
    if (options.arguments().size() != 1) {
        err << "roamwise: usage: roamwise city CITY\n";
        return kUsageError;
    }
    const std::optional<int> city = namedCity(options.arguments()[0], err);
    if (!city)
        return kUsageError;
    CTravelUtil().SetClockFormat(); // the time as the world city page shows it
    const CityFacts facts = BuildCityFacts(*city);
    out << CityDisplayName(*city) << '\n';
    for (const QString& line : facts.basic)
        out << line << '\n';
    if (!facts.rulesNote.isEmpty())
        out << facts.rulesNote << '\n';
    out << facts.location << '\n' << facts.airport << '\n' << facts.voltage << '\n';
    out << "Plugs:" << facts.plugs << '\n';
    return 0;
}

} // namespace

std::optional<int> runTerminalCommand(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err) {
    if (arguments.isEmpty())
        return std::nullopt;
    const QStringList rest = arguments.mid(1);
    int code = 0;
    if (arguments[0] == u"clocks")
        code = runClocks(rest, out, err);
    else if (arguments[0] == u"city")
        code = runCity(rest, out, err);
    else
        return std::nullopt;
    out.flush();
    err.flush();
    return code;
}
