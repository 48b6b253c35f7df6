/*
 * Checks how dates, weekday names and the 12- or 24-hour setting are built from a locale and a
 * city's offset. Tests pin a locale, or a set of locale texts changed by hand, then call util and
 * compare the text it writes. The pin has to come before the call, because formatting and
 * SetClockFormat read the pinned texts. City dates also depend on the device's zone and moment,
 * set through deviceAt. SetClockFormat leaves its answer in the shared worldTime(), where the last
 * test reads it.
 */
#include "WorldFixture.h"

namespace {

class DateText : public WorldFixture {};

TEST_F(DateText, WeekdaysByArithmetic) {
    // Weekdays count from Sunday as 0, so Tuesday 7 October 2003 is 2. The rows include both
    // century cases: 2000 has a 29 February, while 1900 has none before its 1 March.
    struct Case {
        int year, month, day, weekday;
    } cases[] = {
        {2003, 10, 7, 2}, {2000, 2, 29, 2}, {2004, 1, 1, 4}, {2003, 1, 1, 3}, {1900, 3, 1, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTravelUtil::Weekday(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
        // Qt numbers Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0 and leaves the
        // other days unchanged.
        EXPECT_EQ(CTravelUtil::Weekday(c.year, c.month, c.day),
                  QDate(c.year, c.month, c.day).dayOfWeek() % 7);
    }
}

// Pictures are read token by token. In "gg yyyy 'M' 'd' MMMM" the "gg" yields nothing, and the
// quotes are dropped without protecting their letters, so 'M' becomes 10 and 'd' becomes 7.
TEST_F(DateText, PicturesAndNamesOfTheLocale) {
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        QLocale locale;
        const char* shortPicture; // nullptr: the locale's own
        const char* longPicture;
        // 0 asks for the short date and 1 for the long one; 2 and 5 both give the abbreviated
        // weekday in these rows.
        int format;
        const char* text;
    } cases[] = {
        {english, "M/d/yy", nullptr, 0, "10/7/2003"}, // "yy" gives the full year
        {english, "dd.MM.yyyy", nullptr, 0, "07.10.2003"},
        {english, nullptr, "dddd, MMMM dd, yyyy", 1, "Tuesday, October 07, 2003"},
        {german, nullptr, "dddd, d. MMMM yyyy", 1, "Dienstag, 7. Oktober 2003"},
        // The locales' own pictures, as the device gives them.
        {english, nullptr, nullptr, 0, "10/7/2003"},
        {english, nullptr, nullptr, 1, "Tuesday, October 7, 2003"},
        {german, nullptr, nullptr, 0, "07.10.2003"},
        {german, nullptr, nullptr, 1, "Dienstag, 7. Oktober 2003"},
        {QLocale(QLocale::Japanese, QLocale::Japan), nullptr, nullptr, 1, "2003年10月7日火曜日"},
        {QLocale(QLocale::Spanish, QLocale::Spain), nullptr, nullptr, 1,
         "martes, 7 de octubre de 2003"},
        {QLocale::c(), nullptr, nullptr, 0, "7 10 2003"},
        {english, nullptr, "gg yyyy 'M' 'd' MMMM", 1, " 2003 10 7 October"},
        {english, nullptr, nullptr, 2, "Tue"},
        {german, nullptr, nullptr, 5, "Di."},
    };
    for (const Case& c : cases) {
        // Starting from the locale's full texts keeps its month and day names when a row replaces
        // just one picture.
        LocaleTexts texts = DeviceLocale::textsOf(c.locale);
        if (c.shortPicture)
            texts.shortDatePicture = QString::fromLatin1(c.shortPicture);
        if (c.longPicture)
            texts.longDatePicture = QString::fromLatin1(c.longPicture);
        DeviceLocale::pin(texts);
        // Old content shows that FormatDate replaces the string instead of appending to it.
        QString out = QStringLiteral("stale");
        EXPECT_EQ(util.FormatDate(out, 2003, 10, 7, c.format), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(out, QString::fromUtf8(c.text));
    }
    // A long picture with "MMM" (Wolof's) names the month instead of printing the letters.
    const QLocale wolof(QLocale::Wolof, QLocale::Senegal);
    DeviceLocale::pin(wolof);
    QString out;
    util.FormatDate(out, 2003, 10, 7, 1);
    EXPECT_FALSE(out.contains("MMM")) << out.toStdString();
    EXPECT_TRUE(out.contains(wolof.monthName(10))) << out.toStdString();
}

TEST_F(DateText, NamesAreNotReadAsPictureTokens) {
    LocaleTexts texts = DeviceLocale::textsOf(QLocale(QLocale::English, QLocale::UnitedStates));
    // Months are indexed from 0, so 9 is October; days start at Sunday, so 2 is Tuesday. Both
    // names hold "d" tokens, which would turn into 7 if the text were scanned again after the
    // names went in.
    texts.monthNames[9] = QStringLiteral("d. 'dd'");
    texts.dayNames[2] = QStringLiteral("dd d ");
    texts.longDatePicture = QStringLiteral("dddd|MMMM|d.");
    DeviceLocale::pin(texts);
    QString out;
    EXPECT_EQ(util.FormatDate(out, 2003, 10, 7, 1), "dd d |d. 'dd'|7.");
}

TEST_F(DateText, CityDatesFollowTheCityWallClock) {
    DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    deviceAt("Asia/Taipei", "2003-12-31 23:30");
    QString out;
    // Bias is minutes to add to local time to reach UTC. 23:30 in Taipei is 15:30 UTC, and -780
    // makes it 04:30 on 1 January; -480 is Taipei's own offset and stays on 31 December.
    EXPECT_EQ(util.CityDateText(out, -780, 0, 1), "Thursday, January 1, 2004");
    EXPECT_EQ(util.CityDateText(out, -480, 0, 0), "12/31/2003");
    // One hour short of midnight in standard time; the daylight hour carries it over.
    deviceAt("Asia/Taipei", "2003-07-15 06:30"); // UTC 22:30 the day before
    // 22:30 UTC plus one hour is 23:30 on Monday the 14th; with the daylight flag it is 00:30 on
    // Tuesday.
    EXPECT_EQ(util.CityDateText(out, -60, 0, 2), "Mon");
    EXPECT_EQ(util.CityDateText(out, -60, 1, 2), "Tue");
}

TEST_F(DateText, ClockFormatFromTheLocale) {
    LocaleTexts texts;
    for (const auto& [setting, twelve] :
         {std::pair{"0", 1}, {"1", 0}, {"", 1}}) { // only "1" is 24-hour
        texts.timeFormat = QString::fromLatin1(setting);
        DeviceLocale::pin(texts);
        util.SetClockFormat();
        EXPECT_EQ(worldTime().twelveHourClock, twelve) << setting;
    }
    DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    util.SetClockFormat();
    EXPECT_EQ(worldTime().twelveHourClock, 1);
    DeviceLocale::pin(
        QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan));
    util.SetClockFormat();
    EXPECT_EQ(worldTime().twelveHourClock, 1);
    DeviceLocale::pin(QLocale(QLocale::German, QLocale::Germany));
    util.SetClockFormat();
    EXPECT_EQ(worldTime().twelveHourClock, 0);
    // "HH 'h' mm": the quoted h is a letter, not the hour of a 12-hour clock.
    DeviceLocale::pin(QLocale(QLocale::French, QLocale::Canada));
    util.SetClockFormat();
    EXPECT_EQ(worldTime().twelveHourClock, 0);
    // worldTime() outlives the test, so the setting goes back to 24-hour for whatever runs next.
    worldTime().twelveHourClock = 0;
}

} // namespace
