/*
 * Checks how CTravelUtil's Load() turns stored registry values into the global settings() and
 * shellState(), and how Save() writes them back. A test usually stores raw values through
 * storeText() or storeInt(), loads, and compares the globals with what it expects. Values that are
 * absent, of the wrong type or out of range give way to defaults, but unit list entries that the
 * stored text does not reach keep what they had in memory. That is why the fixture sets the unit
 * arrays before each test. Tests that write the settings file themselves call Registry::reopen()
 * before they load.
 */
#include "base/Settings.h"
#include "base/CityTable.h"
#include "base/CurrencyTable.h"
#include "base/TravelUtil.h"
#include "platform/DeviceZone.h"
#include "platform/Registry.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

namespace {

// Gives each test an empty currency table and known unit choices on top of the fresh data root.
// TearDown undoes what would outlast a test in the globals: the currency table, and zoneRules,
// which one test loads as 0.
class SettingsTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        std::fill(std::begin(settings().sUNIT1), std::end(settings().sUNIT1), 0);
        std::fill(std::begin(settings().sUNIT2), std::end(settings().sUNIT2), 0);
        // Load keeps these two ones when the registry holds no unit lists, as the test of the
        // fresh registry shows.
        settings().sUNIT2[0] = settings().sUNIT2[12] = 1;
        currencyTable().count = 0;
    }
    void TearDown() override {
        currencyTable().reset();
        settings().zoneRules = 1;
        FreshDataRoot::TearDown();
    }
    static void storeText(const char* name, const QString& value) {
        Registry::writeString(CTravelUtil::section(), QLatin1String(name), value);
    }
    static void storeInt(const char* name, int value) {
        Registry::writeInt(CTravelUtil::section(), QLatin1String(name), value);
    }
    static QString savedText(const char* name) {
        // The marker tells a value that is not there from one stored as an empty text, which would
        // otherwise look the same.
        return Registry::readString(CTravelUtil::section(), QLatin1String(name), "<missing>");
    }
};

TEST_F(SettingsTest, FreshRegistryGivesDefaultsAndFirstSaveWritesEveryValue) {
    CTravelUtil().Load();
    EXPECT_EQ(settings().UseCCity, 0);
    EXPECT_EQ((std::vector<int>{settings().city1, settings().city2, settings().city3,
                                settings().city4, settings().city5, settings().MyHomeCCity}),
              (std::vector<int>{433, 25, 238, 430, 455, 433}));
    EXPECT_EQ((std::vector<int>{settings().alarm_hr, settings().alarm_min, settings().alarm_hr2,
                                settings().alarm_min2, settings().chkAlarm, settings().chkAlarm2}),
              (std::vector<int>{12, 30, 18, 30, 0, 0}));
    EXPECT_EQ(shellState().currentPage, 0);
    EXPECT_EQ(settings().alarm, "alarm4.wav");
    // Joins the three codes so that one comparison covers them all: USD, USD and EUR.
    EXPECT_EQ(settings().lastCurrency + settings().lastCurrency1 + settings().lastCurrency2,
              "USDUSDEUR");
    EXPECT_EQ(settings().field, "5123");
    EXPECT_EQ(settings().fieldlist, "5123046");
    EXPECT_EQ(settings().fieldwidth, "44,48,64,66,70,70,70"); // four columns that fit the page
    EXPECT_EQ(settings().CurrencyDisp, 1);
    EXPECT_EQ(settings().lastUINT, 0);
    EXPECT_EQ(settings().currencydot, 3);
    EXPECT_EQ(settings().currencycomma, 0);
    EXPECT_EQ(settings().zoneRules, 1);
    EXPECT_EQ(settings().sUNIT2[0], 1);
    EXPECT_EQ(settings().sUNIT2[12], 1);

    // Loading defaults must not create the file; only Save() does.
    EXPECT_FALSE(QFile::exists(Registry::filePath()));
    CTravelUtil().Save();
    Registry::reopen();
    EXPECT_TRUE(QFile::exists(Registry::filePath()));
    EXPECT_EQ(savedText("sUNIT1"), QString("0,").repeated(12) + "0,0,0,");
    // The saved text has 15 entries. Index 12 holds 1 in memory, yet its place, the first of the
    // last three, is written as 0.
    EXPECT_EQ(savedText("sUNIT2"), "1," + QString("0,").repeated(11) + "0,0,0,");
    EXPECT_EQ(Registry::readInt(CTravelUtil::section(), "city4", -1), 430);
    EXPECT_EQ(Registry::readInt(CTravelUtil::section(), "zoneRules", -1), 1);
    EXPECT_EQ(savedText("favCurrency5"), "");
    // lastTrip is read but never written.
    EXPECT_EQ(savedText("lastTrip"), "<missing>");
    // Asks for the value as a number too, so that an entry of either type would be noticed.
    EXPECT_EQ(Registry::readInt(CTravelUtil::section(), "lastTrip", -1), -1);
}

// The widths every earlier save wrote without the user's doing give way to today's default;
// widths of the user's own stay.
TEST_F(SettingsTest, TheEarlierDefaultColumnWidthsGiveWayToTodays) {
    // The second text differs from the old default only in its last width, 80 and not 70. It is
    // kept, so only an exact match of the whole text is replaced.
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {{"40,70,70,70,70,70,70", "44,48,64,66,70,70,70"},
                 {"40,70,70,70,70,70,80", "40,70,70,70,70,70,80"}};
    for (const auto& c : cases) {
        storeText("fieldwidth", c.stored);
        CTravelUtil().Load();
        EXPECT_EQ(settings().fieldwidth, c.loaded) << c.stored;
    }
}

// A first start begins at the user's own city where the atlas has the system's zone; what a
// registry already holds stays as it is.
TEST_F(SettingsTest, AFreshRegistryStartsAtTheCityOfTheSystemZone) {
    // The London zone appears twice. With nothing stored it selects London, but with city 25
    // stored the zone changes nothing. A zone that no city keeps leaves the default, 433.
    const struct {
        const char* zone;
        bool stored; // city1 and MyHomeCCity already in the registry
        int city;
        const char* currency;
    } cases[] = {
        {"Europe/London", false, *FindCityByName("London"), "GBP"},
        {"America/New_York", false, *FindCityByName("New York, NY"), "USD"},
        {"US/Eastern", false, *FindCityByName("New York, NY"), "USD"}, // an old name
        {"Antarctica/Troll", false, 433, "TWD"}, // no city of the atlas keeps it
        {"Europe/London", true, 25, "USD"},
    };
    for (const auto& c : cases) {
        // Every case needs an empty registry. The file is removed between two reopens, so that
        // neither the old file nor values still held from the last case carry over.
        Registry::reopen();
        QFile::remove(Registry::filePath());
        Registry::reopen();
        if (c.stored) {
            storeInt("city1", 25);
            storeInt("MyHomeCCity", 25);
        }
        // The zone is pinned for this one load only; the default-constructed QTimeZone afterwards
        // is an invalid one and names no zone.
        DeviceZone::pin(QTimeZone(c.zone));
        CTravelUtil().Load();
        DeviceZone::pin(QTimeZone());
        EXPECT_EQ(settings().city1, c.city) << c.zone << c.stored;
        EXPECT_EQ(settings().MyHomeCCity, c.city) << c.zone << c.stored;
        EXPECT_EQ(CityCurrencyCode(settings().MyHomeCCity), c.currency) << c.zone << c.stored;
        // Only the first city and the home city follow the zone. The second keeps its own default.
        EXPECT_EQ(settings().city2, 25);
    }
}

TEST_F(SettingsTest, ValueStoredWithTheWrongTypeYieldsTheDefault) {
    // The text "12" would be a valid city index, but it is not converted: the type must match as
    // well as the value.
    storeText("city1", "12");
    storeInt("alarm", 7);
    CTravelUtil().Load();
    EXPECT_EQ(settings().city1, 433);
    EXPECT_EQ(settings().alarm, "alarm4.wav");
}

TEST_F(SettingsTest, FavouriteNotInCurrencyTableLoadsAndSavesEmpty) {
    // Only these two codes are known, and they are compared with case: "jpy" is dropped although
    // "JPY" is in the table. Saving then replaces the unknown "XXX" in the registry with an empty
    // text.
    currencyTable().entries[0] = {"EUR", "Euro", 0.9};
    currencyTable().entries[1] = {"JPY", "Yen", 150};
    currencyTable().count = 2;
    storeText("favCurrency0", "JPY");
    storeText("favCurrency3", "XXX");
    storeText("favCurrency4", "jpy");
    CTravelUtil().Load();
    EXPECT_EQ(settings().favCurrencies[0], "JPY");
    EXPECT_EQ(settings().favCurrencies[3], "");
    EXPECT_EQ(settings().favCurrencies[4], "");
    CTravelUtil().Save();
    EXPECT_EQ(savedText("favCurrency3"), "");
    EXPECT_EQ(savedText("favCurrency0"), "JPY");
}

TEST_F(SettingsTest, FieldTextsNotStartingWithAPositiveNumberFallBack) {
    // The number at the start of the text decides: "1x" begins with 1 and is kept whole, while
    // "0", "-4", "abc" and the empty text have no positive number there.
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {{"0", "5123"}, {"abc", "5123"}, {"-4", "5123"},        {"", "5123"},
                 {"77", "77"},  {"1x", "1x"},    {"5123046", "5123046"}};
    for (const auto& c : cases) {
        storeText("field", c.stored);
        storeText("fieldlist", c.stored);
        CTravelUtil().Load();
        EXPECT_EQ(settings().field, c.loaded) << c.stored;
        // The same text goes into both values, but each has its own default: where field falls
        // back to "5123", fieldlist falls back to "5123046".
        EXPECT_EQ(settings().fieldlist, QString(c.loaded) == "5123" ? "5123046" : c.loaded)
            << c.stored;
    }
}

TEST_F(SettingsTest, UnitListsDecodeTokenByToken) {
    // In "1x," the 1 moves to the tens place and the x counts as 0, which gives 10. In "3,5" the 5
    // has no comma after it and is ignored, so the second entry keeps its 0.
    const struct {
        const char* stored;
        std::vector<int> first; // expected leading entries; the rest stay as they were
    } cases[] = {
        {"3,5,", {3, 5, 0, 0}},
        {"3,5", {3, 0}},           // a token needs a comma after it
        {"1x,-,2.9,", {10, 0, 2}}, // each character is a digit place; the fraction drops
        {"0,9,", {0, 0}},          // Length has nine units: index 9 falls back to 0
        {"0,8,4,2,", {0, 8, 4, 2}},
        {"-1,", {0}}, // negative index: default
        {"", {0, 0}},
    };
    for (const auto& c : cases) {
        // Entries without a token keep their old value, so without this the 5 from the first case
        // would still be there in the second.
        std::fill(std::begin(settings().sUNIT1), std::end(settings().sUNIT1), 0);
        storeText("sUNIT1", c.stored);
        CTravelUtil().Load();
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(settings().sUNIT1[i], c.first[i]) << c.stored << " index " << i;
    }
}

TEST_F(SettingsTest, ShortListLeavesTheRemainingEntriesUnchanged) {
    // Both values are set in memory only, at positions past the two stored tokens, so any write by
    // Load beyond the list would show.
    settings().sUNIT1[2] = 4;
    settings().sUNIT1[7] = 6;
    storeText("sUNIT1", "3,5,");
    CTravelUtil().Load();
    EXPECT_EQ(settings().sUNIT1[0], 3);
    EXPECT_EQ(settings().sUNIT1[1], 5);
    EXPECT_EQ(settings().sUNIT1[2], 4);
    EXPECT_EQ(settings().sUNIT1[7], 6);
}

TEST_F(SettingsTest, ValuesThatWouldIndexPastATableFallBackToDefaults) {
    // Several ranges are tested at their edges: city 474 is accepted and 475 is not, page 4 is and
    // 5 is not, minute 59 is and 60 is not. The pointer picks the global variable that the named
    // value loads into.
    const struct {
        const char* name;
        int stored;
        const int* variable;
        int expected;
    } cases[] = {
        {"city1", 475, &settings().city1, 433},
        {"city2", -1, &settings().city2, 25},
        {"city5", 474, &settings().city5, 474},
        {"MyHomeCCity", 9999, &settings().MyHomeCCity, 433},
        {"lastPage", 5, &shellState().currentPage, 0},
        {"lastPage", 4, &shellState().currentPage, 4},
        {"alarm_hr", 24, &settings().alarm_hr, 12},
        {"alarm_min", 60, &settings().alarm_min, 30},
        {"alarm_hr2", -3, &settings().alarm_hr2, 18},
        {"alarm_min2", 59, &settings().alarm_min2, 59},
        {"lastUINT", 12, &settings().lastUINT, 0},
        {"lastUINT", 11, &settings().lastUINT, 11},
        {"currencydot", 9, &settings().currencydot, 3},
        {"chkAlarm", 2, &settings().chkAlarm, 0},
        {"chkAlarm2", -1, &settings().chkAlarm2, 0},
        {"chkAlarm2", 1, &settings().chkAlarm2, 1},
        {"zoneRules", 0, &settings().zoneRules, 0},
        {"zoneRules", 2, &settings().zoneRules, 1},
        {"exportFormat", 1, &settings().exportFormat, 1},
        {"exportFormat", 2, &settings().exportFormat, 0},
    };
    for (const auto& c : cases) {
        storeInt(c.name, c.stored);
        CTravelUtil().Load();
        EXPECT_EQ(*c.variable, c.expected) << c.name << "=" << c.stored;
        // Drops the stored value and the file, so a bad value from one case can't affect the next.
        Registry::reopen();
        QFile::remove(Registry::filePath());
    }
    storeText("sUNIT2", "200,3,9,");
    CTravelUtil().Load();
    // The first entry falls back to 1, while the third, also out of range, falls back to 0. The 3
    // between them is valid and stays.
    EXPECT_EQ(settings().sUNIT2[0], 1); // currency choice past the table's capacity
    EXPECT_EQ(settings().sUNIT2[1], 3);
    EXPECT_EQ(settings().sUNIT2[2], 0); // Weight has five units
}

// Values in the file that read but cannot be used are damaged lines: the file is kept in a
// copy and the user told once, however often the settings load before they are saved.
TEST_F(SettingsTest, UnusableValuesInTheFileAreKeptInACopyAndToldOnce) {
    // One bad line for each run. The numbers are hexadecimal: 3e7 is 999, 3c is 60, one past the
    // last minute, and ffffffff reads as -1 in a signed 32-bit integer.
    const QByteArray lines[] = {
        "\"city1\"=dword:000003e7\n", // past the city table
        "\"alarm_min\"=dword:0000003c\n",
        "\"lastPage\"=dword:ffffffff\n",
        "\"sUNIT2\"=\"200,3,9,\"\n",
        "\"field\"=\"abc\"\n",
        "\"city2\"=\"25\"\n", // a text where a number belongs
    };
    for (const QByteArray& line : lines) {
        SCOPED_TRACE(line.toStdString());
        // Collects the message boxes in place of a user. A new one for each line starts the count
        // at none.
        ScriptedUiService ui;
        Registry::reopen();
        QDir(root() + "/Quillfen").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root() + "/Quillfen"));
        // The valid city3 line stands beside the bad one and must still load as 7: one damaged
        // line does not cost the user the others.
        const QByteArray bytes = "REGEDIT4\n\n[Setting]\n\"city3\"=dword:00000007\n" + line;
        QFile file(Registry::filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        Registry::reopen();
        CTravelUtil().Load();
        // The second load meets the same bad line, but must add neither another copy nor another
        // message.
        CTravelUtil().Load();
        EXPECT_EQ(settings().city3, 7);
        // One expected list serves every case: the bad value falls back to its default, and the
        // others are not in the file and so get theirs.
        EXPECT_EQ((std::vector<int>{settings().city1, settings().city2, settings().alarm_min,
                                    shellState().currentPage, settings().sUNIT2[0]}),
                  (std::vector<int>{433, 25, 30, 0, 1}));
        EXPECT_EQ(settings().field, "5123");
        const QStringList copies =
            QDir(root() + "/Quillfen").entryList({"Roamwise.reg.damaged-*"}, QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        QFile copy(root() + "/Quillfen/" + copies[0]);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // The copy must match the original byte for byte, with the bad line in it, as the save
        // below replaces the original.
        EXPECT_EQ(copy.readAll(), bytes);
        ASSERT_EQ(ui.boxes().size(), 1);
        EXPECT_TRUE(ui.boxes()[0].text.contains(copies[0])) << ui.boxes()[0].text.toStdString();

        // The defaults saved over it read without a word.
        EXPECT_TRUE(CTravelUtil().Save());
        Registry::reopen();
        CTravelUtil().Load();
        EXPECT_EQ(ui.boxes().size(), 1);
    }
}

TEST_F(SettingsTest, SecondLoadRestoresCurrentPageFromLastPage) {
    storeInt("lastPage", 3);
    CTravelUtil().Load();
    // Changes the page in memory without saving it, so the next load has to bring back the stored
    // 3.
    shellState().currentPage = 1;
    CTravelUtil().Load();
    EXPECT_EQ(shellState().currentPage, 3);
}

} // namespace
