/*
 * Works out a city's clock time, calendar date and daylight-saving state from the device's own
 * clock. DeviceTimeZone puts the device's bias into the shared worldTime(); until it has run, the
 * device counts as being on UTC. Times are handled as minutes: device time plus device bias gives
 * UTC, less the city's bias gives city time, and wrapDay turns the excess into whole days.
 * Daylight rules become days of the year by summing daysInMonth, so SetFebruaryDays has to run for
 * the year concerned before such a sum.
 */
#include "base/CityTable.h"
#include "base/TravelUtil.h"
#include "platform/DeviceZone.h"

#include <QList>
#include <optional>

// Built on the first call and handed out by reference, so a change such as February's length is
// seen by every later reader.
WorldTime& worldTime() {
    static WorldTime state;
    return state;
}

namespace {

constexpr int kMinutesPerDay = 1440;

// Minutes brought into 0..1439; returns the whole days carried (a device and a city can be
// more than a day apart, e.g. UTC+14 against UTC-11, so this loops rather than steps once).
int wrapDay(int& minutes) {
    int days = 0;
    while (minutes < 0) {
        minutes += kMinutesPerDay;
        --days;
    }
    while (minutes >= kMinutesPerDay) {
        minutes -= kMinutesPerDay;
        ++days;
    }
    return days;
}

int minuteOfDay(const QDateTime& local) {
    return local.time().hour() * 60 + local.time().minute();
}

// Anything but a digit reads as 0, which parseRule then rejects as a week.
int digitAt(QChar c) {
    return c.isDigit() ? c.digitValue() : 0;
}

struct Rule {
    int week = 0;
    int month = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday
};

// "w=m=d"; a text without two "=", a week outside 1..5 or a month outside 1..12 is no rule.
std::optional<Rule> parseRule(QStringView text) {
    const qsizetype first = text.indexOf(u'=');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'=', first + 1);
    // Two "=" also guarantee that the text is not empty, so text[0] below exists.
    if (second < 0)
        return std::nullopt;
    Rule rule;
    rule.week = digitAt(text[0]);
    bool monthOk = false;
    rule.month = text.mid(first + 1, second - first - 1).toInt(&monthOk);
    const int code = text.mid(second + 1).toInt();
    if (!monthOk || rule.week < 1 || rule.week > 5 || rule.month < 1 || rule.month > 12)
        return std::nullopt;
    // The weekday bit (1 Sunday ... 64 Saturday) to 1..7; any other value is used as it is
    // and matches no day unless it is already 1..7.
    rule.weekday = code;
    // 64 becomes 7 and 4 becomes 3, while 3 is not a single bit and stays 3.
    for (int n = 0; n < 7; ++n) {
        if (code == 1 << n)
            rule.weekday = n + 1;
    }
    return rule;
}

// Start and end hour of a switch-hours text.
void switchHours(QStringView hours, int& start, int& end) {
    // "0203" gives 2 and 3, and so does the short form "23"; a lone "2" gives 2 for both.
    if (hours.size() == 4) {
        start = digitAt(hours[0]) * 10 + digitAt(hours[1]);
        end = digitAt(hours[2]) * 10 + digitAt(hours[3]);
    } else if (hours.isEmpty()) {
        start = end = 0;
    } else {
        start = digitAt(hours.front());
        end = digitAt(hours.back());
    }
}

// The rule's day in a year.
int ruleDay(QStringView text, int year) {
    // Callers set February for this year first, as both the search and the sum read daysInMonth.
    // Without a valid rule the day stays 0.
    int day = 0;
    if (const std::optional<Rule> rule = parseRule(text)) {
        int found[5] = {};
        int count = 0;
        const int length = worldTime().daysInMonth[rule->month - 1];
        // Qt numbers Monday 1 to Sunday 7; the remainder moves Sunday to 0.
        const int firstWeekday = QDate(year, rule->month, 1).dayOfWeek() % 7; // 0 = Sunday
        for (int i = 1; i <= length && count < 5; ++i) {
            if ((firstWeekday + i - 1) % 7 + 1 == rule->weekday)
                found[count++] = i;
        }
        // Week 5 means the last such weekday. In a 31-day month starting on a Friday the Sundays
        // are 3, 10, 17, 24 and 31, so index 4 picks 31; with only four Sundays index 3 is the
        // last.
        const int pick = rule->week < 5 ? rule->week - 1 : (count == 5 ? 4 : 3);
        day = CTravelUtil().DayOfYear(year, rule->month, found[pick]);
    }
    return day;
}

// Returns the city's day offset from the device. At 00:30 on a device with bias -60, a city with
// bias 300 gets 30 - 60 - 300 = -330, which wraps to 1110: 18:30 with offset -1.
int localTimeAt(const QDateTime& local, int bias, int dst, int& hour, int& minute) {
    int t = minuteOfDay(local) + worldTime().deviceBias + worldTime().deviceExtraBias +
            (dst ? 60 : 0) - bias;
    const int offset = wrapDay(t);
    hour = t / 60;
    minute = t % 60;
    return offset;
}

QDate cityDateAt(const QDateTime& local, int bias) {
    int t = minuteOfDay(local) + worldTime().deviceBias - bias;
    const int days = wrapDay(t);
    int year = local.date().year();
    int month = local.date().month();
    int day = local.date().day();
    // Has to come before the step, which reads February's length when it crosses a month's end.
    CTravelUtil().SetFebruaryDays(year);
    stepCalendarDays(year, month, day, days);
    return QDate(year, month, day);
}

} // namespace

void stepCalendarDays(int& year, int& month, int& day, int days) {
    for (; days > 0; --days) {
        if (++day > worldTime().daysInMonth[month - 1]) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    for (; days < 0; ++days) {
        if (--day < 1) {
            if (--month < 1) {
                month = 12;
                --year;
            }
            // Read after the month has moved back, so 1 January less one day lands on 31 December.
            day = worldTime().daysInMonth[month - 1];
        }
    }
}

void CTravelUtil::DeviceTimeZone() {
    const DeviceZone::Information info = DeviceZone::information();
    worldTime().deviceBias = info.bias;
    // Each period sets the extra bias, so a daylight value does not linger once standard time is
    // back.
    switch (info.period) {
    case DeviceZone::Period::Standard:
        worldTime().deviceExtraBias = info.standardBias;
        break;
    case DeviceZone::Period::Daylight:
        worldTime().deviceExtraBias = info.daylightBias;
        break;
    case DeviceZone::Period::Unknown:
        worldTime().deviceExtraBias = 0;
        break;
    }
}

void CTravelUtil::SetFebruaryDays(int year) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    worldTime().daysInMonth[1] = leap ? 29 : 28;
}

int CTravelUtil::DayOfYear(int year, int month, int day) {
    // Year 0 asks for today: the month and day passed in are ignored.
    if (year == 0) {
        const QDate today = DeviceZone::localNow().date();
        month = today.month();
        day = today.day();
    }
    if (month < 1 || month > 12)
        return 0; // never a table index outside the twelve months
    int total = day;
    for (int m = 0; m < month - 1; ++m)
        total += worldTime().daysInMonth[m];
    return total;
}

int CTravelUtil::RuleDayOfYear(const QString& text) {
    // A malformed rule names no day: 0, which IsCityDst treats as "no daylight time".
    const int year = DeviceZone::localNow().date().year();
    SetFebruaryDays(year);
    return ruleDay(text, year);
}

void CTravelUtil::DstHours(const QString& hours, int& start, int& end) {
    switchHours(hours, start, end);
}

int CTravelUtil::IsCityDst(int city) {
    const CityRecord& row = CityTable[city];
    if (row.dstStart.size() <= 3)
        return 0;
    const QDateTime local = DeviceZone::localNow();
    SetFebruaryDays(local.date().year());
    const int a = ruleDay(row.dstStart, local.date().year());
    const int b = ruleDay(row.dstEnd, local.date().year());
    // A day of 0 comes from a malformed rule, and equal days leave no period between them.
    if (a <= 0 || b <= 0 || a == b)
        return 0;
    const QDate date = cityDateAt(local, row.biasMinutes);
    const int e = DayOfYear(date.year(), date.month(), date.day());
    // Taken with dst 0, so h is the city's standard-time hour.
    int h = 0;
    int minute = 0;
    localTimeAt(local, row.biasMinutes, 0, h, minute);
    int gs = 0;
    int ge = 0;
    switchHours(row.dstHours, gs, ge);
    if (e == a)
        return h >= gs ? 1 : 0;
    // The end hour is on the daylight clock, one hour ahead of h: with ge 3, standard hour 1 is
    // still daylight time and hour 2 is not.
    if (e == b)
        return h + 1 < ge ? 1 : 0;
    if (a < b)
        return a < e && e < b ? 1 : 0;
    // A start later in the year than the end means that daylight time runs across New Year.
    return e > a || e < b ? 1 : 0;
}

int CTravelUtil::CityLocalTime(int bias, int dst, int& hour, int& minute) {
    return localTimeAt(DeviceZone::localNow(), bias, dst, hour, minute);
}

void CTravelUtil::CityTimeToDevice(int bias, int dst, int& hour, int& minute) {
    int t = hour * 60 + minute + bias - (dst ? 60 : 0) - worldTime().deviceBias;
    // The carried days are dropped; the caller gets a time of day only.
    wrapDay(t);
    hour = t / 60;
    minute = t % 60;
}

QDate CTravelUtil::CityDate(int bias) {
    return cityDateAt(DeviceZone::localNow(), bias);
}
