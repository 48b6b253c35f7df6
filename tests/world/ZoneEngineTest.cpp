#include "WorldFixture.h"
#include "base/CityTable.h"

namespace {

class ZoneEngine : public WorldFixture {};

TEST_F(ZoneEngine, RuleDaysOf2003) {
    deviceAt("Asia/Taipei", "2003-06-01 12:00");
    struct Case {
        const char* rule;
        int day;
    } cases[] = {
        {"5=10=1", 299},                // October 26
        {"1=4=1", 96},                  // April 6
        {"1=3=32", 66},                 // March 7
        {"5=3=1", 89},                  // March has five Sundays: the 30th
        {"5=2=1", 54},                  // February has four: the 23rd
        {"2=10=64", 284},               // second Saturday of October, the 11th
        {"4=9=4", 266},                 // fourth Tuesday of September, the 23rd
        {"3=4=9", 90},                  // weekday code 9 matches no day: day 0 of April
        {"1=13=1", 0},                  // malformed: month past the table
        {"1=0=1", 0},     {"1-4-1", 0}, // no "="
        {"1=4", 0},       {"9=4=1", 0}, // week outside 1..5
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util.RuleDayOfYear(c.rule), c.day) << c.rule;
}

TEST_F(ZoneEngine, LeapYearsAndDayOfYear) {
    for (const auto& [year, february] : {std::pair{2000, 29}, {2004, 29}, {1900, 28}, {2003, 28}}) {
        util.SetFebruaryDays(year);
        EXPECT_EQ(worldTime().daysInMonth[1], february) << year;
    }
    util.SetFebruaryDays(2004);
    EXPECT_EQ(util.DayOfYear(2004, 12, 31), 366);
    EXPECT_EQ(util.DayOfYear(2004, 13, 1), 0);
    deviceAt("Asia/Taipei", "2003-03-01 08:00");
    // Year 0 means today; the month lengths are used as they stand, February of 2004 here.
    EXPECT_EQ(util.DayOfYear(0, 7, 9), 61);
    util.SetFebruaryDays(2003);
    EXPECT_EQ(util.DayOfYear(0, 7, 9), 60);
}

TEST_F(ZoneEngine, SwitchHoursTexts) {
    struct Case {
        const char* text;
        int start, end;
    } cases[] = {{"2223", 22, 23}, {"233", 2, 3}, {"22", 2, 2}, {"12", 1, 2}, {"", 0, 0}};
    for (const Case& c : cases) {
        int start = -1;
        int end = -1;
        util.DstHours(c.text, start, end);
        EXPECT_EQ(start, c.start) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST_F(ZoneEngine, DaylightSavingOfCities) {
    const int anchorage = 3;
    const int sydney = 466;
    const int saoPaulo = 190;
    const int phoenix = FindCityByName("Phoenix, AZ").value();
    // Device in Taipei (UTC+8): Anchorage standard time is local minus 17 hours.
    struct Case {
        const char* local;
        int city;
        int dst;
    } cases[] = {
        {"2003-01-15 10:00", anchorage, 0},
        {"2003-07-15 10:00", anchorage, 1},
        {"2003-04-06 18:59", anchorage, 0}, // start day, standard 01:59
        {"2003-04-06 19:00", anchorage, 1}, // start day, standard 02:00
        {"2003-10-26 17:30", anchorage, 1}, // end day, standard 00:30 = daylight 01:30
        {"2003-10-26 18:00", anchorage, 0}, // end day, standard 01:00
        {"2003-01-15 10:00", sydney, 1},    // southern summer
        {"2003-06-15 10:00", sydney, 0},
        // Sydney's rules run across the new year; its standard time is Taipei's plus two.
        {"2003-03-29 23:30", sydney, 1}, // end day, standard 01:30 = daylight 02:30
        {"2003-03-30 00:30", sydney, 0}, // end day, standard 02:30
        {"2003-10-25 23:30", sydney, 0}, // start day, standard 01:30
        {"2003-10-26 00:30", sydney, 1}, // start day, standard 02:30
        {"2003-01-15 10:00", saoPaulo, 1},
        {"2003-06-15 10:00", saoPaulo, 0},
        {"2003-07-15 10:00", phoenix, 0}, // switch hours but no rules
        {"2003-07-15 10:00", 433, 0},
    };
    for (const Case& c : cases) {
        deviceAt("Asia/Taipei", c.local);
        EXPECT_EQ(util.IsCityDst(c.city), c.dst) << c.local << " city " << c.city;
    }
}

TEST_F(ZoneEngine, LocalTimeOfCities) {
    struct Case {
        const char* zone;
        const char* local;
        int bias, dst;
        int hour, minute, offset;
    } cases[] = {
        {"Asia/Taipei", "2003-01-15 10:30", -330, 0, 8, 0, 0},          // UTC 02:30 to Delhi
        {"Asia/Taipei", "2003-01-15 10:30", -345, 0, 8, 15, 0},         // Kathmandu
        {"America/St_Johns", "2003-01-15 10:07", 210, 0, 10, 7, 0},     // device shares the bias
        {"America/St_Johns", "2003-07-15 10:07", 210, 1, 10, 7, 0},     // both on daylight time
        {"Asia/Taipei", "2003-10-31 23:00", -780, 0, 4, 0, 1},          // Tonga, next day
        {"Asia/Taipei", "2004-01-01 01:00", 600, 0, 7, 0, -1},          // Honolulu, day before
        {"America/Los_Angeles", "2003-07-15 05:00", 0, 1, 13, 0, 0},    // device on daylight
        {"Asia/Kathmandu", "2003-01-15 00:10", 0, 0, 18, 25, -1},       // quarter-hour device
        {"Pacific/Kiritimati", "2003-01-15 00:30", 660, 0, 23, 30, -2}, // more than a day apart
    };
    for (const Case& c : cases) {
        deviceAt(c.zone, c.local);
        int hour = -1;
        int minute = -1;
        EXPECT_EQ(util.CityLocalTime(c.bias, c.dst, hour, minute), c.offset)
            << c.zone << " " << c.local;
        EXPECT_EQ(hour, c.hour) << c.zone << " " << c.local;
        EXPECT_EQ(minute, c.minute) << c.zone << " " << c.local;
    }
}

TEST_F(ZoneEngine, CityDatesRollOverMonthsAndYears) {
    struct Case {
        const char* local;
        int bias;
        QDate date;
    } cases[] = {
        {"2003-10-31 23:00", -780, QDate(2003, 11, 1)},
        {"2003-12-31 23:00", -780, QDate(2004, 1, 1)},
        {"2004-02-28 23:00", -780, QDate(2004, 2, 29)},
        {"2003-02-28 23:00", -780, QDate(2003, 3, 1)},
        {"2004-01-01 01:00", 600, QDate(2003, 12, 31)},
        {"2004-03-01 01:00", 600, QDate(2004, 2, 29)},
        {"2003-06-15 12:00", 0, QDate(2003, 6, 15)},
    };
    for (const Case& c : cases) {
        deviceAt("Asia/Taipei", c.local);
        EXPECT_EQ(util.CityDate(c.bias), c.date) << c.local;
    }
}

TEST_F(ZoneEngine, CityTimesToTheDevice) {
    deviceAt("Asia/Taipei", "2003-01-15 10:00");
    struct Case {
        int bias, dst, hour, minute;
        int deviceHour, deviceMinute;
    } cases[] = {
        {-540, 0, 7, 0, 6, 0},   // Tokyo 07:00 is 06:00 in Taipei
        {480, 1, 20, 0, 11, 0},  // Los Angeles daylight 20:00, next morning
        {-330, 0, 0, 15, 2, 45}, // Delhi
        {-780, 0, 0, 0, 19, 0},  // Tonga midnight, the evening before
    };
    for (const Case& c : cases) {
        int hour = c.hour;
        int minute = c.minute;
        util.CityTimeToDevice(c.bias, c.dst, hour, minute);
        EXPECT_EQ(hour, c.deviceHour) << c.bias;
        EXPECT_EQ(minute, c.deviceMinute) << c.bias;
    }
}

TEST_F(ZoneEngine, DeviceSnapshotFollowsTheZone) {
    deviceAt("America/Los_Angeles", "2003-01-15 10:00");
    EXPECT_EQ(worldTime().deviceBias, 480);
    EXPECT_EQ(worldTime().deviceExtraBias, 0);
    deviceAt("America/Los_Angeles", "2003-07-15 10:00");
    EXPECT_EQ(worldTime().deviceBias, 480);
    EXPECT_EQ(worldTime().deviceExtraBias, -60);
    deviceAt("Asia/Kolkata", "2003-07-15 10:00");
    EXPECT_EQ(worldTime().deviceBias, -330);
    EXPECT_EQ(worldTime().deviceExtraBias, 0);

    // Unpinned, the zone is the system's: TZ in the environment decides.
    DeviceZone::pin(QTimeZone());
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "America/Anchorage");
    util.DeviceTimeZone();
    EXPECT_EQ(worldTime().deviceBias, 540);
    // A zone name the zone database does not know is UTC, as the C library takes it,
    // never an invalid time.
    qputenv("TZ", "Nowhere/Land");
    util.DeviceTimeZone();
    EXPECT_EQ(worldTime().deviceBias, 0);
    EXPECT_TRUE(DeviceZone::localNow().isValid());
    qputenv("TZ", saved);
    util.DeviceTimeZone();
    EXPECT_EQ(worldTime().deviceBias, -480);
}

} // namespace
