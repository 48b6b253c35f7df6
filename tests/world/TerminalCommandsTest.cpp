/*
 * Runs the clocks and city commands in-process and compares their exit code, output and error
 * text. The fixture pins the device to Taipei and US English, so a time given with --at, or a
 * pinned device clock, leads to fixed lines. Settings, the currency table and worldTime() are
 * shared with the commands, and --rules even writes to the settings, so the fixture restores them
 * after each test. Results are 0 for success, 2 for refused input with a message, and an empty
 * optional when the arguments are no command.
 */
#include "world/TerminalCommands.h"
#include "WorldFixture.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"

namespace {

class TerminalCommands : public WorldFixture {
protected:
    // The base set-up runs first, so the zone and locale pinned here are the ones in force when
    // the test begins.
    void SetUp() override {
        WorldFixture::SetUp();
        DeviceZone::pin(QTimeZone("Asia/Taipei"));
        DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // A value left behind would alter the next test's text: zoneRules changes names, offsets and
    // plugs, UseCCity the language of city names, and a currency entry the rate shown.
    void TearDown() override {
        settings().UseCCity = 0;
        settings().zoneRules = 1;
        worldTime().twelveHourClock = 0;
        currencyTable().count = 0;
        currencyTable().entries[0] = CurrencyEntry();
        WorldFixture::TearDown();
    }

    // Both texts are emptied first, so they hold the result of the latest call alone and can be
    // compared whole. The streams end with this function, before a test reads the strings.
    std::optional<int> run(const QStringList& arguments) {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        return runTerminalCommand(arguments, out, err);
    }

    QString output;
    QString errors;
};

TEST_F(TerminalCommands, ClocksOfNamedCitiesAtAPinnedTime) {
    // Cities can be given by index, English or Chinese name, in any case, and by a former province
    // code: "NF" finds the row shown as NL.
    EXPECT_EQ(run({"clocks", "--at", "2003-07-15 20:00", "Taipei", "25", "London", "德里",
                   "St. John's, NF", "nuku'alofa", "Honolulu, HI"}),
              0);
    // The columns are index, name, time, day difference from the device, daylight flag, offset and
    // date. The offset is standard time in decimal hours, and DST adds one more. 20:00 in Taipei
    // is 12:00 UTC, so St. John's at -3.50 DST is 2.5 hours behind UTC and shows 09:30, while
    // Nuku'alofa at +13 shows 01:00 with +1 day.
    EXPECT_EQ(output, "433\tTaipei\t20:00\t0\t0\t+8\tTuesday, July 15, 2003\n"
                      "25\tLos Angeles, CA\t05:00\t0\t1\t-8 DST\tTuesday, July 15, 2003\n"
                      "238\tLondon\t13:00\t0\t1\t+0 DST\tTuesday, July 15, 2003\n"
                      "398\tDelhi\t17:30\t0\t0\t+5.50\tTuesday, July 15, 2003\n"
                      "184\tSt. John's, NL\t09:30\t0\t1\t-3.50 DST\tTuesday, July 15, 2003\n"
                      "0\tNuku'alofa\t01:00\t+1\t0\t+13\tWednesday, July 16, 2003\n"
                      "2\tHonolulu, HI\t02:00\t0\t0\t-10\tTuesday, July 15, 2003\n");
    EXPECT_EQ(errors, "");
}

TEST_F(TerminalCommands, ClocksDefaultToTheHomeCitiesInTheChosenLanguage) {
    settings().city1 = 433;
    settings().city2 = 25;
    settings().city3 = 238;
    settings().city4 = 430;
    settings().city5 = 455;
    // This switches city names to Chinese; the dates stay English because they follow the pinned
    // locale.
    settings().UseCCity = 1;
    EXPECT_EQ(run({"clocks", "--at", "2003-01-01 07:00"}), 0);
    // 07:00 in Taipei is 23:00 UTC on 31 December, so London and Los Angeles are still in the old
    // year and show -1. The rows keep the order city1 to city5.
    EXPECT_EQ(output, "433\t台北\t07:00\t0\t0\t+8\tWednesday, January 1, 2003\n"
                      "25\t洛杉磯, CA\t15:00\t-1\t0\t-8\tTuesday, December 31, 2002\n"
                      "238\t倫敦\t23:00\t-1\t0\t+0\tTuesday, December 31, 2002\n"
                      "430\t南京\t07:00\t0\t0\t+8\tWednesday, January 1, 2003\n"
                      "455\t東京\t08:00\t0\t0\t+9\tWednesday, January 1, 2003\n");
}

TEST_F(TerminalCommands, ACityMayBeNamedWithoutItsStateWhenThatIsUnambiguous) {
    EXPECT_EQ(run({"clocks", "--at", "2003-07-15 20:00", "anchorage", "Sydney"}), 0);
    EXPECT_TRUE(output.startsWith("3\tAnchorage, AK\t04:00\t0\t1\t-9 DST\t"))
        << output.toStdString();
    EXPECT_TRUE(output.contains("\n466\tSydney, NSW\t22:00\t0\t0\t+10\t")) << output.toStdString();
    // A bare name is accepted when one row matches. Here three do, so the command refuses to
    // choose and lists the full names that would work.
    EXPECT_EQ(run({"clocks", "Springfield"}), 2);
    EXPECT_EQ(errors, "roamwise: \"Springfield\" names several cities: Springfield, MO; "
                      "Springfield, IL; Springfield, MA\n");
}

TEST_F(TerminalCommands, ClocksWithoutAtUseTheDeviceClock) {
    DeviceClock::pin(QDateTime(QDate(2003, 1, 15), QTime(10, 0), QTimeZone("Asia/Taipei")));
    EXPECT_EQ(run({"clocks", "455"}), 0);
    EXPECT_EQ(output, "455\tTokyo\t11:00\t0\t0\t+9\tWednesday, January 15, 2003\n");
}

TEST_F(TerminalCommands, CityShowsThePageLines) {
    DeviceClock::pin(QDateTime(QDate(2003, 10, 7), QTime(21, 5), QTimeZone("Asia/Taipei")));
    EXPECT_EQ(run({"city", "Taipei"}), 0);
    // With an empty currency table the rate is unknown and prints as "?"; the line itself stays.
    EXPECT_EQ(output, "Taipei\n"
                      "Country/Area:Taiwan\n"
                      "Country Code:886  Area Code:2\n"
                      "Currency:TWD (1 USD=? TWD)\n"
                      "Date:10/7/2003 09:05pm (+8)\n" // the locale's 12-hour clock
                      "Location:E 121°30'  N 25°1'\n"
                      "Airport: TPE\n"
                      "Voltage:110V,60Hz\n"
                      "Plugs:AB\n");

    // The entry supplies the rate for TWD. Anchorage uses USD, the base currency of the rates, so
    // its line has no rate part. 21:05 in Taipei is 13:05 UTC, and -9 with daylight time gives
    // 05:05am.
    currencyTable().count = 1;
    currencyTable().entries[0] = {QStringLiteral("TWD"), QStringLiteral("Taiwan Dollar"), 34.5};
    EXPECT_EQ(run({"city", "Anchorage, AK"}), 0);
    EXPECT_EQ(output, "Anchorage, AK\n"
                      "Country/Area:USA\n"
                      "Country Code:1  Area Code:907\n"
                      "Currency:USD\n"
                      "Date:10/7/2003 05:05am (-9 DST)\n"
                      "Location:W 149°52'  N 61°12'\n"
                      "Airport: ANC\n"
                      "Voltage:120V,60Hz\n"
                      "Plugs:AB\n");
    EXPECT_EQ(run({"city", "433"}), 0);
    EXPECT_TRUE(output.contains("Currency:TWD (1 USD=34.5 TWD)\n")) << output.toStdString();
    // The table's facts with the table's rules: its own plug letters.
    settings().zoneRules = 0;
    EXPECT_EQ(run({"city", "Anchorage, AK"}), 0);
    EXPECT_TRUE(output.endsWith("Voltage:110V/220V,60Hz\nPlugs:A\n")) << output.toStdString();
    // Facts the row lacks keep their labels: the area code and plugs stay blank, and the voltage
    // shows "?".
    EXPECT_EQ(run({"city", "Nuku'alofa"}), 0);
    EXPECT_TRUE(output.contains("Country Code:676  Area Code:\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("Voltage:?\nPlugs:\n")) << output.toStdString();
}

// A renamed city answers to its new name and its old, and shows the name of the rules chosen.
TEST_F(TerminalCommands, CitiesAnswerToTheirOldAndNewNames) {
    for (const char* name : {"Kyiv", "Kiev", "kyiv"}) {
        EXPECT_EQ(run({"city", name}), 0) << name << errors.toStdString();
        EXPECT_TRUE(output.startsWith("Kyiv\n")) << output.toStdString();
    }
    EXPECT_EQ(run({"city", "Busan"}), 0) << errors.toStdString();
    EXPECT_EQ(run({"city", "Xi'an"}), 0) << errors.toStdString();
    EXPECT_EQ(run({"city", "gatineau"}), 0) << errors.toStdString();
    EXPECT_TRUE(output.startsWith("Gatineau, QC\n")) << output.toStdString();
    // With --rules table the same rows answer to their new names but print the old ones, Hull, PQ
    // and Kiev.
    EXPECT_EQ(run({"clocks", "--at", "2003-07-15 20:00", "--rules", "table", "Gatineau", "Kyiv"}),
              0);
    EXPECT_TRUE(output.startsWith("151\tHull, PQ\t")) << output.toStdString();
    EXPECT_TRUE(output.contains("\n347\tKiev\t")) << output.toStdString();
}

TEST_F(TerminalCommands, BadInputGetsExitCodeTwoAndAMessage) {
    // The values sit just outside what is accepted: 475 is one past the last index, 2003 has no 29
    // February, 24:00 is not a time of day, and months and days need two digits. The city command
    // takes exactly one city.
    const QList<QStringList> bad = {
        {"clocks", "Atlantis"},
        {"clocks", "475"},
        {"clocks", "-1"},
        {"clocks", "--at"},
        {"clocks", "--at", "2003-13-01 10:00"},
        {"clocks", "--at", "2003-02-29 10:00"},
        {"clocks", "--at", "2003-01-01 24:00"},
        {"clocks", "--at", "2003-1-1 10:00"},
        {"clocks", "--at", "tomorrow"},
        {"city"},
        {"city", "Taipei", "Tokyo"},
        {"city", "Nowhere"},
    };
    for (const QStringList& arguments : bad) {
        EXPECT_EQ(run(arguments), 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(output, "") << arguments.join(' ').toStdString();
        EXPECT_TRUE(errors.startsWith("roamwise: ")) << errors.toStdString();
    }
    EXPECT_EQ(run({"clocks", "Atlantis"}), 2);
    EXPECT_EQ(errors, "roamwise: unknown city \"Atlantis\" (give an English or Chinese city name, "
                      "or an index 0 to 474)\n");

    // A local time the zone skips does not exist.
    DeviceZone::pin(QTimeZone("America/Los_Angeles"));
    // --at is read in the device's zone, not the city's. On 6 April 2003 Los Angeles clocks go
    // from 02:00 straight to 03:00, so 02:30 is refused as malformed.
    EXPECT_EQ(run({"clocks", "--at", "2003-04-06 02:30", "25"}), 2);
    EXPECT_TRUE(errors.contains("malformed time")) << errors.toStdString();
}

TEST_F(TerminalCommands, AValueReadsAlikeAfterASpaceOrAnEqualsSign) {
    const struct {
        QStringList spaced;
        QStringList joined;
        int rules; // the zone rules that --rules chooses, -1 for none
    } cases[] = {
        {{"clocks", "--rules", "today", "--at", "2003-07-15 20:00", "Taipei", "London"},
         {"clocks", "--rules=today", "--at=2003-07-15 20:00", "Taipei", "London"},
         1},
        {{"clocks", "Taipei", "--at", "2003-01-15 10:00", "--rules", "table"},
         {"clocks", "Taipei", "--at=2003-01-15 10:00", "--rules=table"},
         0},
        {{"city", "--", "433"}, {"city", "433", "--"}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined.join(' ').toStdString());
        QString spacedOutput;
        for (const QStringList& arguments : {c.spaced, c.joined}) {
            // Starting from the opposite rules proves that the option made the change; with
            // "today" the setting goes from 0 to 1.
            if (c.rules >= 0)
                settings().zoneRules = 1 - c.rules;
            EXPECT_EQ(run(arguments), 0) << errors.toStdString();
            if (c.rules >= 0) {
                EXPECT_EQ(settings().zoneRules, c.rules);
            }
            EXPECT_FALSE(output.isEmpty());
            // The spaced form runs first and its text is kept; after the loop, output holds the
            // joined form's text for the comparison.
            if (arguments == c.spaced)
                spacedOutput = output;
        }
        EXPECT_EQ(output, spacedOutput);
    }
}

TEST_F(TerminalCommands, OptionMistakesAreRefusedInTheOneWording) {
    // A word that begins with "-" is never taken as a value, so "--rules --at" reports --rules as
    // lacking one. A repeated option is noticed even when one use is joined by "=" and the other
    // is spaced.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"clocks", "--colour", "Taipei"},
         "roamwise: unknown option \"--colour\" (put \"--\" before an argument that begins "
         "with \"-\"); see --help.\n"},
        {{"clocks", "--at"},
         "roamwise: --at needs a value (--at \"YYYY-MM-DD HH:MM\"); see --help.\n"},
        {{"clocks", "--rules", "--at", "2003-01-15 10:00"},
         "roamwise: --rules needs a value (--rules today|table); see --help.\n"},
        {{"clocks", "--at=2003-01-15 10:00", "--at", "2003-01-15 11:00"},
         "roamwise: --at is given twice; see --help.\n"},
        {{"city", "-x"},
         "roamwise: unknown option \"-x\" (put \"--\" before an argument that begins with "
         "\"-\"); see --help.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(output, "");
        EXPECT_EQ(errors, QString::fromUtf8(c.line));
    }
}

// An empty optional differs from 2: nothing was refused, the arguments just name no command.
// Command names are case-sensitive, unlike city names, so "Clocks" is not one.
TEST_F(TerminalCommands, OtherArgumentsAreNotCommands) {
    EXPECT_EQ(run({}), std::nullopt);
    EXPECT_EQ(run({"\\windows\\ir.gif"}), std::nullopt);
    EXPECT_EQ(run({"Clocks"}), std::nullopt);
    EXPECT_EQ(output, "");
}

} // namespace
