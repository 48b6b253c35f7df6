#include "WorldFixture.h"
#include "base/CityTable.h"
#include "base/Settings.h"
#include "world/CityClock.h"
#include "world/CityFacts.h"
#include "world/TerminalCommands.h"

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

} // namespace
