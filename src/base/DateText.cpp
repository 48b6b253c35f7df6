/*
 * Turns a calendar date into text by replacing the tokens of the device's date picture one after
 * another, and works out the weekday by arithmetic. CityDateText starts from the device's date,
 * moves it by the day difference CityLocalTime returns and passes the result to FormatDate, which
 * fills the caller's string and returns that same string.
 */
#include "base/TravelUtil.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceZone.h"

namespace {
// Stand-ins for the names while the picture is worked on, so that a name's own letters
// ("d" in "Wednesday d", an apostrophe) are never taken for picture tokens.
constexpr QChar kMonthName(0xE000);
constexpr QChar kDayName(0xE001);
} // namespace

// Years are counted from March, so January and February belong to the year before and a leap day
// falls at its end. For 1 March 2024, shifted is 1, g is 2 and the sum 2518 leaves 5, a Friday.
int CTravelUtil::Weekday(int year, int month, int day) {
    const int shifted = month >= 3 ? month - 2 : month + 10;
    const int y = month >= 3 ? year : year - 1;
    const int g = static_cast<int>(2.6 * shifted - 0.2);
    const int w = (day + g + y + y / 4 - y / 100 + y / 400) % 7;
    return w < 0 ? w + 7 : w;
}

QString& CTravelUtil::FormatDate(QString& out, int year, int month, int day, int format) {
    const LocaleTexts texts = DeviceLocale::texts();
    const int w = Weekday(year, month, day);
    if (format != 0 && format != 1) {
        out = texts.shortDayNames[w];
        return out;
    }
    const QString yearText = QString::number(year);
    const QString month2 = QString::asprintf("%02d", month);
    const QString monthText = QString::number(month);
    const QString day2 = QString::asprintf("%02d", day);
    const QString dayText = QString::number(day);
    if (format == 0) {
        out = texts.shortDatePicture;
        // The longer token goes first, or "yyyy" would be taken as two "yy"; both give the full
        // year.
        out.replace(QLatin1String("yyyy"), yearText).replace(QLatin1String("yy"), yearText);
        out.replace(QLatin1String("MM"), month2).replace(QLatin1String("M"), monthText);
        out.replace(QLatin1String("dd"), day2).replace(QLatin1String("d"), dayText);
        return out;
    }
    out = texts.longDatePicture;
    out.replace(QLatin1String("gg"), QString())
        .replace(QLatin1String("yyyy"), yearText)
        .replace(QLatin1String("MMMM"), QString(kMonthName));
    out.replace(QLatin1String("'MM'"), monthText).replace(QLatin1String("'M'"), monthText);
    // "dddd" has to be gone before "dd" is replaced, or the weekday would become the day number
    // twice.
    out.replace(QLatin1String("dddd"), QString(kDayName)).replace(QLatin1String("dd"), day2);
    out.replace(QLatin1String("d."), dayText + u'.')
        .replace(QLatin1String("d "), dayText + u' ')
        .replace(QLatin1String("'d'"), dayText);
    out.remove(u'\'');
    const bool monthInRange = month >= 1 && month <= 12;
    out.replace(kMonthName, monthInRange ? texts.monthNames[month - 1] : QString());
    out.replace(kDayName, texts.dayNames[w]);
    return out;
}

QString& CTravelUtil::CityDateText(QString& out, int bias, int dst, int format) {
    int hour = 0;
    int minute = 0;
    const int offset = CityLocalTime(bias, dst, hour, minute);
    const QDate today = DeviceZone::localNow().date();
    int year = today.year();
    int month = today.month();
    int day = today.day();
    SetFebruaryDays(year);
    stepCalendarDays(year, month, day, offset);
    return FormatDate(out, year, month, day, format);
}

void CTravelUtil::SetClockFormat() {
    // Just the exact text "1" gives 0; any other text, an empty one included, gives 1.
    worldTime().twelveHourClock = DeviceLocale::texts().timeFormat == u"1" ? 0 : 1;
}
