#include "base/TravelUtil.h"

#include "base/AtlasCounts.h"
#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/UnitTables.h"
#include "platform/DeviceZone.h"
#include "platform/Registry.h"
#include "resources/Strings.h"

#include <climits>

Settings& settings() {
    static Settings instance;
    return instance;
}

ShellState& shellState() {
    static ShellState state;
    return state;
}

namespace {

constexpr int kMaxDecimals = 5;

int readInt(const char* name, int defaultValue) {
    return Registry::readInt(CTravelUtil::section(), QLatin1String(name), defaultValue);
}

QString readText(const QString& name, const QString& defaultValue) {
    return Registry::readString(CTravelUtil::section(), name, defaultValue);
}

QString readText(const char* name, const QString& defaultValue) {
    return readText(QLatin1String(name), defaultValue);
}

void writeInt(const char* name, int value) {
    Registry::writeInt(CTravelUtil::section(), QLatin1String(name), value);
}

void writeText(const QString& name, const QString& value) {
    Registry::writeString(CTravelUtil::section(), name, value);
}

void writeText(const char* name, const QString& value) {
    writeText(QLatin1String(name), value);
}

// The leading decimal number of a text, as the C library's text-to-long reads it.
long leadingNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::strtol(bytes.constData(), nullptr, 10);
}

// A list token: each character before the first "." is one decimal place, a non-digit
// counting as 0; a leading "-" negates. Saturates instead of overflowing.
int tokenValue(const QString& token) {
    const qsizetype dot = token.indexOf(QLatin1Char('.'));
    QStringView digits = QStringView(token).left(dot < 0 ? token.size() : dot);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits = digits.mid(1);
    long long value = 0;
    for (QChar c : digits) {
        const int digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.digitValue() : 0;
        value = std::min<long long>(value * 10 + digit, INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

void decodeList(const QString& stored, int* values) {
    const QString text = QLatin1Char(',') + stored;
    qsizetype pos = 0;
    for (int i = 0;; ++i) {
        const qsizetype first = text.indexOf(QLatin1Char(','), pos);
        if (first < 0)
            break;
        const qsizetype second = text.indexOf(QLatin1Char(','), first + 1);
        if (second < 0 || i > kUnitCategoryCount)
            break;
        values[i] = tokenValue(text.mid(first + 1, second - first - 1));
        pos = second;
    }
}

QString encodeList(const int* values) {
    QString text;
    for (int i = 0; i < kUnitCategoryCount; ++i)
        text += QString::number(values[i]) + QLatin1Char(',');
    return text + QLatin1String("0,0,0,");
}

// A stored value its reader cannot use falls back to the default, and its line counts as
// damaged: the file is kept in a copy and the user told.
template <typename T> void fallBack(T& value, const char* name, const T& fallback) {
    value = fallback;
    Registry::reportDamaged(CTravelUtil::section(), QLatin1String(name));
}

void keepInRange(int& value, const char* name, int low, int high, int fallback) {
    if (value < low || value > high)
        fallBack(value, name, fallback);
}

// The main clock and My Home City until the user chooses: the city of the system's zone, so
// that a first start shows the user's own time and currency, else the table's.
int defaultHomeCity() {
    const QByteArray zone = DeviceZone::zone().id();
    std::optional<int> city = CityOfZone(zone);
    if (!city) // TZ may name the zone by an old name ("Asia/Calcutta")
        city = CityOfZone(DeviceZone::canonicalId(zone));
    return city.value_or(433);
}

// Every stored value that addresses a table is checked here, once, so that no page can
// index past one: out of range means the default.
void keepSettingsInRange(int homeCity) {
    keepInRange(settings().city1, "city1", 0, kCityCount - 1, homeCity);
    keepInRange(settings().city2, "city2", 0, kCityCount - 1, 25);
    keepInRange(settings().city3, "city3", 0, kCityCount - 1, 238);
    keepInRange(settings().city4, "city4", 0, kCityCount - 1, 430);
    keepInRange(settings().city5, "city5", 0, kCityCount - 1, 455);
    keepInRange(settings().MyHomeCCity, "MyHomeCCity", 0, kCityCount - 1, homeCity);
    keepInRange(settings().alarm_hr, "alarm_hr", 0, 23, 12);
    keepInRange(settings().alarm_min, "alarm_min", 0, 59, 30);
    keepInRange(settings().alarm_hr2, "alarm_hr2", 0, 23, 18);
    keepInRange(settings().alarm_min2, "alarm_min2", 0, 59, 30);
    keepInRange(settings().chkAlarm, "chkAlarm", 0, 1,
                0); // flags: only 1 is on everywhere they are read
    keepInRange(settings().chkAlarm2, "chkAlarm2", 0, 1, 0);
    keepInRange(shellState().currentPage, "lastPage", 0, kPageCount - 1, 0);
    keepInRange(settings().lastUINT, "lastUINT", 0, kUnitCategoryCount - 1, 0);
    keepInRange(settings().currencydot, "currencydot", 0, kMaxDecimals, 3);
    keepInRange(settings().zoneRules, "zoneRules", 0, 1, 1);
    keepInRange(settings().exportFormat, "exportFormat", 0, 1, 0);
    for (int category = 0; category < kUnitCategoryCount; ++category) {
        // Currency choices index currencyTable(), whose size is known only later: its
        // capacity bounds them here and its count where the lists are filled.
        const int units = category == kCurrencyCategory ? kCurrencyCapacity : UnitCount(category);
        keepInRange(settings().sUNIT1[category], "sUNIT1", 0, units - 1, 0);
        keepInRange(settings().sUNIT2[category], "sUNIT2", 0, units - 1,
                    category == kCurrencyCategory ? 1 : 0);
    }
}

} // namespace

QString CTravelUtil::section() {
    return QStringLiteral("Setting");
}

void CTravelUtil::UseProgramRegistry() {
    Registry::setCompanyKey(QStringLiteral("Quillfen"));
    Registry::setProfileName(loadString(strid::AppName));
}

void CTravelUtil::Load() {
    const int homeCity = defaultHomeCity();
    settings().UseCCity = readInt("UseCCity", 0);
    settings().city1 = readInt("city1", homeCity);
    settings().city2 = readInt("city2", 25);
    settings().city3 = readInt("city3", 238);
    settings().city4 = readInt("city4", 430);
    settings().city5 = readInt("city5", 455);
    settings().MyHomeCCity = readInt("MyHomeCCity", homeCity);
    settings().alarm_hr = readInt("alarm_hr", 12);
    settings().alarm_min = readInt("alarm_min", 30);
    settings().alarm_hr2 = readInt("alarm_hr2", 18);
    settings().alarm_min2 = readInt("alarm_min2", 30);
    settings().chkAlarm = readInt("chkAlarm", 0);
    settings().chkAlarm2 = readInt("chkAlarm2", 0);
    settings().lastTrip = readInt("lastTrip", 0);
    shellState().currentPage = readInt("lastPage", 0);

    settings().alarm = readText("alarm", QStringLiteral("alarm4.wav"));
    settings().lastCurrency = readText("lastCurrency", QStringLiteral("USD"));
    settings().lastCurrency1 = readText("lastCurrency1", QStringLiteral("USD"));
    settings().lastCurrency2 = readText("lastCurrency2", QStringLiteral("EUR"));

    settings().field = readText("field", QStringLiteral("5123"));
    if (leadingNumber(settings().field) < 1)
        fallBack(settings().field, "field", QStringLiteral("5123"));
    settings().fieldlist = readText("fieldlist", QStringLiteral("5123046"));
    if (leadingNumber(settings().fieldlist) < 1)
        fallBack(settings().fieldlist, "fieldlist", QStringLiteral("5123046"));

    settings().CurrencyDisp = readInt("CurrencyDisp", 1);
    settings().fieldwidth = readText("fieldwidth", Settings().fieldwidth);
    // Every save writes the widths, so the earlier default, wider than the page, is in most
    // stores that nobody widened by hand: it gives way to today's.
    if (settings().fieldwidth == QLatin1String("40,70,70,70,70,70,70"))
        settings().fieldwidth = Settings().fieldwidth;

    for (int i = 0; i < Settings::kFavouriteSlots; ++i) {
        settings().favCurrencies[i].clear();
        const QString stored = readText(QStringLiteral("favCurrency%1").arg(i), QString());
        for (int c = 0; c < currencyTable().count; ++c) {
            if (currencyTable().entries[c].code == stored) {
                settings().favCurrencies[i] = stored;
                break;
            }
        }
    }

    settings().lastUINT = readInt("lastUINT", 0);
    settings().currencydot = readInt("currencydot", 3);
    settings().currencycomma = readInt("currencycomma", 0);
    settings().zoneRules = readInt("zoneRules", 1);
    settings().exportFormat = readInt("exportFormat", 0);

    const QString units1 = readText("sUNIT1", QString());
    if (!units1.isEmpty())
        decodeList(units1, settings().sUNIT1);
    decodeList(readText("sUNIT2", QString()), settings().sUNIT2);

    keepSettingsInRange(homeCity);
}

bool CTravelUtil::Save() {
    writeInt("city1", settings().city1);
    writeInt("city2", settings().city2);
    writeInt("city3", settings().city3);
    writeInt("city4", settings().city4);
    writeInt("city5", settings().city5);
    writeText("field", settings().field);
    writeText("fieldlist", settings().fieldlist);
    writeText("fieldwidth", settings().fieldwidth);
    writeInt("alarm_hr", settings().alarm_hr);
    writeInt("alarm_min", settings().alarm_min);
    writeInt("alarm_hr2", settings().alarm_hr2);
    writeInt("alarm_min2", settings().alarm_min2);
    writeInt("chkAlarm", settings().chkAlarm);
    writeInt("chkAlarm2", settings().chkAlarm2);
    writeInt("UseCCity", settings().UseCCity);
    writeInt("MyHomeCCity", settings().MyHomeCCity);
    writeInt("lastPage", shellState().currentPage);
    writeText("alarm", settings().alarm);
    writeText("lastCurrency", settings().lastCurrency);
    writeText("lastCurrency1", settings().lastCurrency1);
    writeText("lastCurrency2", settings().lastCurrency2);
    writeInt("CurrencyDisp", settings().CurrencyDisp);
    for (int i = 0; i < Settings::kFavouriteSlots; ++i)
        writeText(QStringLiteral("favCurrency%1").arg(i), settings().favCurrencies[i]);
    writeInt("lastUINT", settings().lastUINT);
    writeInt("currencydot", settings().currencydot);
    writeInt("currencycomma", settings().currencycomma);
    writeInt("zoneRules", settings().zoneRules);
    writeInt("exportFormat", settings().exportFormat);
    writeText("sUNIT1", encodeList(settings().sUNIT1));
    writeText("sUNIT2", encodeList(settings().sUNIT2));
    return Registry::flush();
}
