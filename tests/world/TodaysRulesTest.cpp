#include "WorldFixture.h"
#include "base/CityTable.h"
#include "base/Settings.h"
#include "world/CityClock.h"
#include "world/CityFacts.h"
#include "world/TerminalCommands.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>

namespace {

class TodaysRules : public WorldFixture {
protected:
    void TearDown() override {
        settings().zoneRules = 1;
        WorldFixture::TearDown();
    }
    // The device in Taipei at an instant given in UTC.
    void deviceAtUtc(const QDateTime& utc) {
        DeviceZone::pin(QTimeZone("Asia/Taipei"));
        DeviceClock::pin(utc.toTimeZone(QTimeZone("Asia/Taipei")));
        util.DeviceTimeZone();
    }
};

// Zones whose data has negative daylight time: the clocks read the smaller of the winter and
// summer offsets as standard time and mark only an hour ahead of it as daylight time.
enum class Daylight { Inverted, Never };
const std::map<QByteArray, Daylight> kNegativeDaylight = {
    // Irish winter time is GMT, which the zone data calls the daylight period.
    {"Europe/Dublin", Daylight::Inverted},
    // Morocco keeps UTC+1 and goes back to UTC for Ramadan, which the data calls daylight.
    {"Africa/Casablanca", Daylight::Never},
};

// Every row's clock in today's mode against its zone at moments of 2026 around the switches:
// the North American switch of 8 March before Europe's, Europe's return of 25 October before
// North America's, and mid-winter and mid-summer.
TEST_F(TodaysRules, EveryRowShowsItsZonesTimeAndDaylightIn2026) {
    const QDateTime moments[] = {
        QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC),
        QDateTime(QDate(2026, 3, 15), QTime(8, 0), Qt::UTC),
        QDateTime(QDate(2026, 7, 15), QTime(23, 30), Qt::UTC),
        QDateTime(QDate(2026, 10, 28), QTime(12, 0), Qt::UTC),
    };
    settings().zoneRules = 1;
    for (const QDateTime& utc : moments) {
        deviceAtUtc(utc);
        const QDate deviceDate = DeviceZone::localNow().date();
        for (int i = 0; i < kCityCount; ++i) {
            const QTimeZone zone(CityTable[i].zone);
            const QDateTime local = utc.toTimeZone(zone);
            const CityZone state = CityZoneNow(i);
            int hour = 0;
            int minute = 0;
            const int days = util.CityLocalTime(state.bias, state.dst, hour, minute);
            const std::string where = CityTable[i].name.toString().toStdString() + " at " +
                                      utc.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(QTime(hour, minute), QTime(local.time().hour(), local.time().minute()))
                << where;
            EXPECT_EQ(days, deviceDate.daysTo(local.date())) << where;
            const auto negative = kNegativeDaylight.find(CityTable[i].zone);
            bool daylight = zone.isDaylightTime(utc);
            if (negative != kNegativeDaylight.end())
                daylight = negative->second == Daylight::Inverted && !daylight;
            EXPECT_EQ(state.dst == 1, daylight) << where;
        }
    }
}

// 08:00 UTC on 15 March 2026: New York has switched under today's rules (since 2007 on the
// second Sunday of March), but not under the table's first-Sunday-of-April rule.
TEST_F(TodaysRules, NewYorkInMidMarchDependsOnTheRules) {
    const QDateTime utc(QDate(2026, 3, 15), QTime(8, 0), Qt::UTC);
    const int newYork = FindCityByName("New York, NY").value();
    const struct {
        int rules;
        const char* time;
        const char* offset;
    } cases[] = {{1, "04:00", "-5 DST)"}, {0, "03:00", "-5)"}};
    for (const auto& c : cases) {
        settings().zoneRules = c.rules;
        deviceAtUtc(utc);
        const CityFacts facts = BuildCityFacts(newYork);
        EXPECT_EQ(QString::asprintf("%02d:%02d", facts.hour, facts.minute), c.time) << c.rules;
        EXPECT_TRUE(facts.basic[3].endsWith(QString::fromLatin1(c.offset)))
            << facts.basic[3].toStdString();
    }
}

TEST_F(TodaysRules, ClocksCommandTakesTheRulesToUse) {
    DeviceZone::pin(QTimeZone("Asia/Taipei"));
    DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto run = [](const QStringList& arguments, QString& output, QString& errors) {
        QTextStream out(&output);
        QTextStream err(&errors);
        return runTerminalCommand(arguments, out, err);
    };
    const struct {
        const char* rules;
        const char* line;
    } cases[] = {
        {"today", "156\tNew York, NY\t04:00\t0\t1\t-5 DST\tSunday, March 15, 2026\n"},
        {"table", "156\tNew York, NY\t03:00\t0\t0\t-5\tSunday, March 15, 2026\n"},
    };
    for (const auto& c : cases) {
        QString output;
        QString errors;
        EXPECT_EQ(run({"clocks", "--rules", c.rules, "--at", "2026-03-15 16:00", "New York, NY"},
                      output, errors),
                  0);
        EXPECT_EQ(output, c.line);
        EXPECT_EQ(errors, "");
    }
    settings().zoneRules = 1;
    QString output;
    QString errors;
    EXPECT_EQ(run({"clocks", "--rules", "2003", "Taipei"}, output, errors), 2);
    EXPECT_EQ(errors, "roamwise: --rules takes \"table\" or \"today\"\n");
    EXPECT_EQ(output, "");
}

// Plain ASCII, any case and surrounding blanks find the accented names.
TEST_F(TodaysRules, CitiesAreFoundWithoutTheirAccents) {
    DeviceZone::pin(QTimeZone("Asia/Taipei"));
    DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const char* name : {"Bogota", "  bogotá ", "BOGOTA"}) {
        QString output;
        QString errors;
        QTextStream out(&output);
        QTextStream err(&errors);
        EXPECT_EQ(runTerminalCommand({"clocks", "--at", "2026-03-15 16:00", name}, out, err), 0)
            << name;
        out.flush();
        EXPECT_TRUE(output.startsWith(QString::fromUtf8("155\tBogotá\t03:00\t"))) << name;
    }
}

// The mark follows the zone's own rules around the moment: a zone that changed its standard
// time in the middle of a year (Turkey in September 2016, Namibia in October 2017) is not
// marked as on daylight time for the rest of that year; the Irish and Moroccan readings stay.
TEST_F(TodaysRules, TheDaylightMarkFollowsTheZonesRulesAroundTheMoment) {
    settings().zoneRules = 1;
    const struct {
        const char* city;
        QDateTime utc;
        const char* offset;
    } cases[] = {
        {"Istanbul", QDateTime(QDate(2016, 11, 15), QTime(12, 0), Qt::UTC), "+3"},
        {"Windhoek", QDateTime(QDate(2017, 12, 1), QTime(12, 0), Qt::UTC), "+2"},
        {"Windhoek", QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC), "+2"},
        {"Dublin", QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC), "+0"},
        {"Dublin", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), "+0 DST"},
        {"Rabat", QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC), "+0"},
        {"Rabat", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), "+1"},
        {"Vancouver, BC", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), "-8 DST"},
    };
    for (const auto& c : cases) {
        deviceAtUtc(c.utc);
        const CityZone state = CityZoneNow(FindCityByName(QString::fromUtf8(c.city)).value());
        EXPECT_EQ(CityOffsetText(state.bias) + (state.dst ? " DST" : ""), c.offset)
            << c.city << " at " << c.utc.toString(Qt::ISODate).toStdString();
    }
}

// A zone made for the test, its switches as the zone compiler writes them, walked period by
// period: the data of 2026 moves Vancouver to lasting standard time on 1 November 2026 and
// keeps Havana on daylight time all 2027; both are read from the rules in force, not from the
// year's January and July.
TEST(ZoneState, ComesFromTheRulesInForceAroundTheMoment) {
    const auto at = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(10, 0), Qt::UTC);
    };
    const int hour = 3600;
    const struct {
        const char* zone;
        ZonePeriod previous, current, next;
        int bias;
        int dst;
    } cases[] = {
        // Vancouver: daylight time until 1 November 2026, then -7 as standard time for good.
        {"Vancouver summer 2026",
         {at(2025, 11, 2), -8 * hour, 0},
         {at(2026, 3, 8), -7 * hour, hour},
         {at(2026, 11, 1), -7 * hour, 0},
         480,
         1},
        {"Vancouver from November 2026",
         {at(2026, 3, 8), -7 * hour, hour},
         {at(2026, 11, 1), -7 * hour, 0},
         {},
         420,
         0},
        // Havana: daylight time from March 2026 on, its standard time staying -5.
        {"Havana 2027",
         {at(2025, 11, 2), -5 * hour, 0},
         {at(2026, 3, 8), -4 * hour, hour},
         {},
         300,
         1},
        // Irish data: winter a negative daylight time, summer between two winters.
        {"Dublin summer",
         {at(2025, 10, 26), 0, -hour},
         {at(2026, 3, 29), hour, 0},
         {at(2026, 10, 25), 0, -hour},
         0,
         1},
        {"Dublin winter",
         {at(2026, 3, 29), hour, 0},
         {at(2026, 10, 25), 0, -hour},
         {at(2027, 3, 28), hour, 0},
         0,
         0},
        // Morocco: a few weeks back for Ramadan do not make the rest of the year daylight time.
        {"Morocco after Ramadan",
         {at(2026, 2, 15), 0, -hour},
         {at(2026, 3, 22), hour, 0},
         {at(2027, 2, 7), 0, -hour},
         -60,
         0},
        {"Morocco in Ramadan",
         {at(2025, 4, 6), hour, 0},
         {at(2026, 2, 15), 0, -hour},
         {at(2026, 3, 22), hour, 0},
         0,
         0},
        // Namibia: its last winter of negative daylight time ended in lasting standard time.
        {"Namibia after 2017",
         {at(2017, 4, 2), hour, -hour},
         {at(2017, 9, 3), 2 * hour, 0},
         {},
         -120,
         0},
        {"a zone that never switched", {}, {{}, 8 * hour, 0}, {}, -480, 0},
    };
    for (const auto& c : cases) {
        const CityZone state = ZoneStateIn(c.previous, c.current, c.next);
        EXPECT_EQ(state.bias, c.bias) << c.zone;
        EXPECT_EQ(state.dst, c.dst) << c.zone;
    }
}

// Newer systems keep the zone names of the past only in an optional package: every row names
// its zone as the zone data's table of countries' zones (zone.tab) names it today.
TEST(AtlasZones, AreNamedAsTheZoneDataNamesThemToday) {
    QFile table(QStringLiteral("/usr/share/zoneinfo/zone.tab"));
    if (!table.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this system has no /usr/share/zoneinfo/zone.tab";
    QSet<QByteArray> zones;
    while (!table.atEnd()) {
        const QList<QByteArray> fields = table.readLine().trimmed().split('\t');
        if (fields.size() >= 3 && !fields[0].startsWith('#'))
            zones.insert(fields[2]);
    }
    ASSERT_GT(zones.size(), 300);
    for (int i = 0; i < kCityCount; ++i)
        EXPECT_TRUE(zones.contains(CityTable[i].zone))
            << CityTable[i].name.toString().toStdString() << ": " << CityTable[i].zone;
}

// A row whose zone the system lacks keeps the table's rules and says so, on the page's facts
// and in the city command, which prints what the page shows.
TEST_F(TodaysRules, ARowWhoseZoneIsMissingSaysItKeepsTheTablesRules) {
    DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    deviceAtUtc(QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC));
    const int kyiv = FindCityByName(QStringLiteral("Kiev")).value();
    PinMissingZones({CityTable[kyiv].zone});
    const auto cityCommand = [] {
        QString output;
        QString errors;
        QTextStream out(&output);
        QTextStream err(&errors);
        EXPECT_EQ(runTerminalCommand({"city", "Kiev"}, out, err), 0);
        out.flush();
        return output;
    };
    settings().zoneRules = 1;
    EXPECT_TRUE(CityFallsBackToTableRules(kyiv));
    EXPECT_EQ(BuildCityFacts(kyiv).rulesNote, "Table's time rules: zone not found");
    EXPECT_TRUE(cityCommand().contains("\nTable's time rules: zone not found\n"));
    // The table's own rules: +2, daylight time from the last Sunday of March.
    const CityZone state = CityZoneNow(kyiv);
    EXPECT_EQ(state.bias, -120);
    EXPECT_EQ(state.dst, 1);
    settings().zoneRules = 0;
    EXPECT_FALSE(CityFallsBackToTableRules(kyiv));
    EXPECT_FALSE(cityCommand().contains("Table's time rules"));
    PinMissingZones({});
    settings().zoneRules = 1;
    EXPECT_EQ(BuildCityFacts(kyiv).rulesNote, "");
}

TEST(ZoneDataVersion, IsReadFromTheZoneDataItself) {
    QTemporaryDir folder;
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    EXPECT_EQ(DeviceZone::databaseVersion(folder.path()), "unknown");
    write("+VERSION", "2024a\n");
    EXPECT_EQ(DeviceZone::databaseVersion(folder.path()), "2024a");
    write("tzdata.zi", "# version 2026f\n# ddeps backzone\nZ Etc/UTC 0 - UTC\n");
    EXPECT_EQ(DeviceZone::databaseVersion(folder.path()), "2026f");
    write("tzdata.zi", "Z Etc/UTC 0 - UTC\n");
    EXPECT_EQ(DeviceZone::databaseVersion(folder.path()), "2024a");
}

// An old name of a zone leads to the zone's name of today; other names stay as they are.
TEST(ZoneLinks, AnOldNameLeadsToTheZonesNameOfToday) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(DeviceZone::canonicalId("Asia/Calcutta", folder.path()), "Asia/Calcutta");
    QFile file(folder.filePath("tzdata.zi"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# version 2026f\nZ Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
               "L Asia/Kolkata Asia/Calcutta\nL Europe/London GB\nL Europe/London GB-Eire\n");
    file.close();
    const struct {
        const char* id;
        const char* canonical;
    } cases[] = {{"Asia/Calcutta", "Asia/Kolkata"}, {"GB", "Europe/London"},
                 {"GB-Eire", "Europe/London"},      {"Eire", "Eire"},
                 {"Asia/Kolkata", "Asia/Kolkata"},  {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DeviceZone::canonicalId(c.id, folder.path()), QByteArray(c.canonical)) << c.id;
}

} // namespace
