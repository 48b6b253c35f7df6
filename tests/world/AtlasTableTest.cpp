/*
 * Checks the city and country tables against literal rows, counts and names, then the lookups
 * built on them. The AtlasTable tests mostly read the rows directly. The AtlasLookups tests switch
 * two global settings: UseCCity chooses English (0) or Chinese (1) names, and zoneRules chooses
 * the table's own values (0) or today's (1). Many expectations name a row by its index, so
 * inserting or moving a city or country breaks them even when its data is right.
 */
#include "base/CityTable.h"
#include "base/Settings.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace {

// The expected content of one city row, with index as its position in CityTable. The texts are the
// raw fields, before any lookup splits them or replaces them with today's values.
struct ShownRow {
    int index;
    const char16_t* name;
    const char16_t* nameChinese;
    const char16_t* dstStart;
    const char16_t* dstEnd;
    // Holds more than the airport when the city overrides its country's currency and power.
    // "TPE#TWD#A,110V,60Hz#" is the airport TPE, the currency TWD and the power text A,110V,60Hz;
    // a plain "LAX" leaves both to the country row.
    const char16_t* airport;
    // Country code, then "#", then area code. "676#0" stands for country 676 with no area code,
    // which CityPhoneCodes gives as an empty text.
    const char16_t* phoneCodes;
    const char16_t* dstHours;
    // Coordinates are hundredths of a degree, east and north positive: Taipei's 12150 and 2503 are
    // 121.50 E and 25.03 N. The bias is what must be added to local time to get UTC, so zones east
    // of Greenwich are negative: -480 is UTC+8, and Kathmandu's -345 is UTC+5:45.
    int longitude, latitude, biasMinutes, countryIndex;
};

// The sample covers both signs of longitude and latitude, offsets that are not whole hours, cities
// with and without daylight dates, and both forms of the airport field.
const ShownRow kShownRows[] = {
    {0, u"Nuku'alofa", u"努瓜婁發", u"", u"", u"TBU", u"676#0", u"", -17520, -2113, -780, 160},
    {2, u"Honolulu, HI", u"檀香山, HI", u"", u"", u"HNL", u"1#808", u"", -15785, 2130, 600, 170},
    {3, u"Anchorage, AK", u"安克拉治, AK", u"1=4=1", u"5=10=1", u"ANC", u"1#907", u"22", -14988,
     6121, 540, 170},
    {25, u"Los Angeles, CA", u"洛杉磯, CA", u"1=4=1", u"5=10=1", u"LAX", u"1#213", u"22", -11824,
     3405, 480, 170},
    {166, u"Santiago", u"聖地牙哥", u"2=10=64", u"2=3=64", u"SCL", u"56#2", u"", -7067, -3345, 240,
     34},
    // St. John's, Delhi and Kaohsiung at their places (the reference rows had them 32 km out
    // to sea, 23 km east and 220 km north out to sea).
    {184, u"St. John's, NF", u"聖約翰, NF", u"1=4=1", u"5=10=1", u"YYT", u"1#709", u"", -5271, 4756,
     210, 29},
    {190, u"Sao Paulo", u"聖保羅", u"3=10=1", u"2=2=1", u"GRU", u"55#11", u"", -4658, -2355, 180,
     22},
    {238, u"London", u"倫敦", u"5=3=1", u"5=10=1", u"LHR", u"44#171", u"22", -6, 5151, 0, 168},
    {350, u"Cairo", u"開羅", u"1=5=32", u"5=9=8", u"CAI", u"20#2", u"", 3123, 3005, -120, 48},
    {380, u"Tehran", u"德黑蘭", u"1=3=1", u"4=9=4", u"THR", u"98#21", u"", 5141, 3568, -210, 76},
    {398, u"Delhi", u"德里", u"", u"", u"DEL", u"91#11", u"", 7723, 2865, -330, 74},
    {403, u"Kathmandu", u"加德滿都", u"", u"", u"KTM", u"977#1", u"", 8531, 2771, -345, 114},
    {425, u"Hong Kong SAR", u"香港特別行政區", u"", u"", u"HKG#HKD#DF,200V,50Hz#", u"852#0", u"",
     11409, 2244, -480, 35},
    {433, u"Taipei", u"台北", u"", u"", u"TPE#TWD#A,110V,60Hz#", u"886#2", u"", 12150, 2503, -480,
     155},
    {443, u"Darwin, NT", u"達爾文, NT", u"", u"", u"DRW", u"61#89", u"", 13085, -1243, -570, 6},
    {455, u"Tokyo", u"東京", u"", u"", u"NRT", u"81#3", u"", 13976, 3567, -540, 82},
    {466, u"Sydney, NSW", u"雪梨, NSW", u"5=10=1", u"5=3=1", u"SYD", u"61#2", u"23", 15112, -3396,
     -600, 6},
    {469, u"Auckland", u"奧克蘭", u"1=10=1", u"3=3=1", u"AKL", u"64#9", u"23", 17476, -3686, -720,
     116},
    {474, u"Kaohsiung", u"高雄", u"", u"", u"TPE#TWD#A,110V,60Hz#", u"886#7", u"", 12031, 2262,
     -480, 155},
};

TEST(AtlasTable, ReferenceRowsMatchToTheCharacter) {
    for (const ShownRow& s : kShownRows) {
        const CityRecord& row = CityTable[s.index];
        // The checks below do not stop at the first mismatch, and this adds the row's index to
        // each failure message.
        SCOPED_TRACE(s.index);
        EXPECT_EQ(row.name, QStringView(s.name));
        EXPECT_EQ(row.nameChinese, QStringView(s.nameChinese));
        EXPECT_EQ(row.dstStart, QStringView(s.dstStart));
        EXPECT_EQ(row.dstEnd, QStringView(s.dstEnd));
        EXPECT_EQ(row.airport, QStringView(s.airport));
        EXPECT_EQ(row.phoneCodes, QStringView(s.phoneCodes));
        EXPECT_EQ(row.dstHours, QStringView(s.dstHours));
        EXPECT_EQ(row.longitude, s.longitude);
        EXPECT_EQ(row.latitude, s.latitude);
        EXPECT_EQ(row.biasMinutes, s.biasMinutes);
        EXPECT_EQ(row.countryIndex, s.countryIndex);
    }
    EXPECT_EQ(CityTable[198].name, u"Dakar");
    EXPECT_EQ(CityTable[407].name, u"Dhaka");
    EXPECT_EQ(CityTable[471].name, u"Suva");
    EXPECT_EQ(CountryTable[0].name, u"Afghanistan");
    EXPECT_EQ(CountryTable[170].nameChinese, u"美國");
    EXPECT_EQ(CountryTable[170].currencyPower, u"USD#A,110V/220V,60Hz#");
    // This text has no closing "#". The Quito case further down has the same currency ECS and
    // expects "?" as its power, so adding the sign here would change more than this line.
    EXPECT_EQ(CountryTable[47].currencyPower, u"ECS#A,120V,60Hz");
    EXPECT_EQ(CountryTable[178].name, u"Zimbabwe");
}

TEST(AtlasTable, DaylightCombinationsOccurExactlyAsOften) {
    // Each key is start, end and hours joined by "|", so "||" is a city with all three empty. The
    // counts add up to 475, which fits rows 0 to 474.
    const std::map<QString, int> expected = {
        {"||", 169},
        {"1=4=1|5=10=1|22", 134},
        {"5=3=1|5=10=1|23", 79},
        {"5=3=1|5=10=1|22", 36},
        {"5=3=1|5=10=1|34", 11},
        {"3=10=1|2=2=1|", 10},
        {"1=4=1|5=10=1|", 8},
        {"5=10=1|5=3=1|23", 4},
        {"||22", 3},
        {"5=3=1|5=10=1|12", 3},
        {"1=5=32|5=9=8|", 2},
        {"5=3=1|5=10=1|", 2},
        {"1=10=1|3=3=1|23", 2},
        {"1=4=1|5=10=1|23", 1},
        {"1=4=1|5=10=1|01", 1},
        {"2=10=64|2=3=64|", 1},
        {"2=10=64|2=3=64|22", 1},
        {"1=4=1|5=10=1|2223", 1},
        {"5=3=1|5=10=1|233", 1},
        {"5=3=1|5=9=1|34", 1},
        {"1=3=32|5=10=32|", 1},
        {"1=4=1|1=10=1|34", 1},
        {"5=3=1|5=10=1|11", 1},
        {"1=3=1|4=9=4|", 1},
        {"1=10=1|5=3=1|23", 1},
    };
    std::map<QString, int> counted;
    for (const CityRecord& row : CityTable) {
        ++counted[row.dstStart.toString() + u'|' + row.dstEnd.toString() + u'|' +
                  row.dstHours.toString()];
        // The two dates come together or not at all. The hours are not tied to them: the key
        // "||22" occurs three times.
        EXPECT_EQ(row.dstStart.isEmpty(), row.dstEnd.isEmpty())
            << row.name.toString().toStdString();
    }
    // Comparing the whole maps also catches a combination that is not listed, which checking the
    // listed counts alone would miss.
    EXPECT_EQ(counted, expected);
    // The examples of the combination table are the first rows of their combination.
    EXPECT_EQ(CityTable[3].dstHours, u"22");
    // These lookups take English names, so they rely on UseCCity being 0. A name that is not found
    // makes value() throw, which fails the test.
    EXPECT_EQ(CityTable[FindCityByName("Bucharest").value()].dstEnd, u"5=9=1");
    EXPECT_EQ(CityTable[FindCityByName("Hobart, TAS").value()].dstStart, u"1=10=1");
    EXPECT_EQ(CityTable[FindCityByName("Phoenix, AZ").value()].dstHours, u"22");
}

TEST(AtlasTable, OffsetsComeFromTheListedSetWithTheirTopCounts) {
    // Offsets in minutes with the sign of biasMinutes, so the set is not symmetric: -330
    // (UTC+5:30) is allowed, 330 is not.
    const QSet<int> allowed = {-780, -720, -660, -600, -570, -540, -480, -420, -390, -360, -345,
                               -330, -300, -270, -240, -210, -180, -120, -60,  0,    60,   180,
                               210,  240,  300,  360,  420,  480,  540,  600,  660};
    std::map<int, int> counted;
    for (const CityRecord& row : CityTable) {
        EXPECT_TRUE(allowed.contains(row.biasMinutes)) << row.name.toString().toStdString();
        ++counted[row.biasMinutes];
        // The lookups use countryIndex to pick a row of CountryTable, so a value outside this
        // range would read past the table.
        EXPECT_GE(row.countryIndex, 0);
        EXPECT_LT(row.countryIndex, kCountryCount);
    }
    // These are UTC+1, UTC-5 and UTC-6. An offset without any city would be counted as 0 here and
    // fail.
    EXPECT_EQ(counted[-60], 101);
    EXPECT_EQ(counted[300], 63);
    EXPECT_EQ(counted[360], 55);
    for (const auto& [bias, count] : counted) {
        // Every other offset must stay below 55, the smallest of the three counts above, which
        // proves that those three really are the top ones.
        if (bias != -60 && bias != 300 && bias != 360) {
            EXPECT_LT(count, 55) << bias;
        }
    }
}

// FindCityByName returns a single index, the lowest, so a second city with the same name could not
// be reached by it. The test therefore allows one shared name, the Chinese one of Dakar (198) and
// Dhaka (407), and no shared English name.
TEST(AtlasTable, NamesAreUniqueButForDakarAndDhaka) {
    QSet<QStringView> english;
    std::map<QString, QList<int>> chinese;
    for (int i = 0; i < kCityCount; ++i) {
        EXPECT_FALSE(english.contains(CityTable[i].name)) << i;
        english.insert(CityTable[i].name);
        // Collects all rows for each name instead of only testing for a repeat, so the shared name
        // can be checked for exactly its two rows.
        chinese[CityTable[i].nameChinese.toString()] << i;
    }
    for (const auto& [name, rows] : chinese) {
        if (name == u"達卡") {
            EXPECT_EQ(rows, QList<int>({198, 407}));
        } else {
            EXPECT_EQ(rows.size(), 1) << name.toStdString();
        }
    }
    // Alphabetical but for Algeria, added last so that no stored index moves.
    for (int i = 1; i < kCountryCount - 1; ++i)
        EXPECT_LT(CountryTable[i - 1].name.compare(CountryTable[i].name, Qt::CaseInsensitive), 0)
            << i;
    // The loop above stops one short of the end, so this last country needs its own check.
    EXPECT_EQ(CountryTable[kCountryCount - 1].name, u"Algeria");
}

TEST(AtlasTable, DamagedNamesAreSpelledAsTheCitiesAreCalled) {
    // Each name is tied to its row number, so the test fails on a changed spelling as well as on a
    // moved city.
    const struct {
        int city;
        const char* name;
    } cases[] = {{114, "San José"}, {155, "Bogotá"},    {181, "Asunción"},  {197, "Reykjavík"},
                 {199, "Banjul"},   {210, "La Coruña"}, {227, "Liverpool"}, {240, "Lomé"},
                 {291, "Yaoundé"},  {343, "Istanbul"},  {390, "Kabul"},     {395, "Malé"},
                 {437, "Seoul"}};
    for (const auto& c : cases)
        EXPECT_EQ(CityTable[c.city].name, QString::fromUtf8(c.name)) << c.city;
    EXPECT_EQ(CityTable[155].nameChinese, u"波哥大");
}

// The settings belong to the whole process, so TearDown puts back English names and today's rules.
// It also runs after an ASSERT has left a test early, when the test's own lines for that were
// skipped.
class AtlasLookups : public ::testing::Test {
protected:
    void TearDown() override {
        settings().UseCCity = 0;
        settings().zoneRules = 1;
    }
};

TEST_F(AtlasLookups, FindCityByNameUsesTheChosenLanguageAndTheLowestIndex) {
    settings().UseCCity = 0;
    EXPECT_EQ(FindCityByName("London"), 238);
    // Upper and lower case must match.
    EXPECT_EQ(FindCityByName("london"), std::nullopt);
    // Only names in the chosen language are searched, so the Chinese name is unknown while
    // UseCCity is 0, and "London" is unknown further down once it is 1.
    EXPECT_EQ(FindCityByName("倫敦"), std::nullopt);
    EXPECT_EQ(CityDisplayName(433), "Taipei");
    EXPECT_EQ(CountryDisplayName(155), "Taiwan");
    settings().UseCCity = 1;
    // Rows 198 and 407 both carry this name, and the lower index wins.
    EXPECT_EQ(FindCityByName("達卡"), 198);
    EXPECT_EQ(FindCityByName("London"), std::nullopt);
    EXPECT_EQ(CityDisplayName(433), "台北");
    EXPECT_EQ(CountryDisplayName(155), "台灣");
}

// With the table's rules, currency and power come from the city's airport field if it holds them,
// else from the country row. Anchorage has only "ANC", so country 170 with "USD#A,110V/220V,60Hz#"
// gives USD and A,110V/220V,60Hz. A missing currency gives an empty text, a missing power "?".
// With today's rules every case has both values.
TEST_F(AtlasLookups, CurrencyAndPowerFollowOverridesAndCountryRows) {
    // The cases below need row numbers, so the cities are looked up first, under the settings the
    // test starts with.
    const int dominica = FindCityByName("Roseau").value();
    const int kabul = FindCityByName("Kabul").value();
    const int quito = FindCityByName("Quito").value();
    const int berlin = FindCityByName("Berlin").value();
    const int beijing = FindCityByName("Beijing").value();
    const int phnomPenh = FindCityByName("Phnom Penh").value();
    const int algiers = FindCityByName("Algiers").value();
    struct Case {
        int city;
        const char* tableCurrency; // with the table's rules
        const char* todaysCurrency;
        const char* tablePower;
        const char* todaysPower; // IEC plug letters, today's mains
    } cases[] = {
        // override, though Taiwan's row says 50Hz
        {433, "TWD", "TWD", "A,110V,60Hz", "AB,110V,60Hz"},
        {425, "HKD", "HKD", "DF,200V,50Hz", "DG,220V,50Hz"},   // override of China's row
        {3, "USD", "USD", "A,110V/220V,60Hz", "AB,120V,60Hz"}, // from the USA row
        {dominica, "", "XCD", "?", "DG,230V,50Hz"},            // empty country text
        {kabul, "AFA", "AFN", "?", "CF,220V,50Hz"},            // code only
        {quito, "ECS", "USD", "?", "AB,120V,60Hz"},            // no closing "#"
        {berlin, "DEM", "EUR", "B,220V,50Hz", "CF,230V,50Hz"},
        {beijing, "RMB", "CNY", "C,220V,50Hz", "ACI,220V,50Hz"},
        {phnomPenh, "HKR", "KHR", "?", "ACG,230V,50Hz"},
        // the table's own letters: B the earthed round pins, C the Europlug
        {algiers, "DZD", "DZD", "CB,230V,50Hz", "CF,230V,50Hz"},
    };
    for (const Case& c : cases) {
        // Both rules are asked for the same city in turn, so an answer kept from before the switch
        // would show up as a mismatch.
        settings().zoneRules = 0;
        EXPECT_EQ(CityCurrencyCode(c.city), c.tableCurrency) << c.city;
        EXPECT_EQ(CityPowerText(c.city), c.tablePower) << c.city;
        settings().zoneRules = 1;
        EXPECT_EQ(CityCurrencyCode(c.city), c.todaysCurrency) << c.city;
        EXPECT_EQ(CityPowerText(c.city), c.todaysPower) << c.city;
    }
    // Confirms that the Algiers, Roseau and Kabul cases went through the intended country rows and
    // did not pass by way of a wrong one.
    EXPECT_EQ(CountryTable[CityTable[algiers].countryIndex].name, u"Algeria");
    EXPECT_EQ(CityPhoneCodes(algiers).country, "213");
    EXPECT_EQ(CountryTable[CityTable[dominica].countryIndex].name, u"Dominica");
    EXPECT_EQ(CountryTable[CityTable[kabul].countryIndex].name, u"Afghanistan");
}

// Today's names, the table's with the table's rules; a city is found by either, and its
// Chinese name stays.
TEST_F(AtlasLookups, TodaysNamesWithTheTablesStillFindingTheCity) {
    // The first name is the one stored in the table, the second the one shown with today's rules.
    // Either must find the same row under both rules, so a name saved under one setting still
    // works under the other.
    const struct {
        const char* table;
        const char* today;
    } cities[] = {
        {"Kiev", "Kyiv"},
        {"Pusan", "Busan"},
        {"Kwangju", "Gwangju"},
        {"Taejon", "Daejeon"},
        {"Agana, GU", "Hagåtña, GU"},
        {"Alborg", "Aalborg"},
        {"La Coruña", "A Coruña"},
        {"T'bilisi", "Tbilisi"},
        {"Xian", "Xi'an"},
        {"Toshkent", "Tashkent"},
        {"Masqat", "Muscat"},
        {"Hull, PQ", "Gatineau, QC"},
        {"Montreal, PQ", "Montreal, QC"},
        {"St. John's, NF", "St. John's, NL"},
    };
    for (const auto& c : cities) {
        const QString table = QString::fromUtf8(c.table);
        const QString today = QString::fromUtf8(c.today);
        settings().zoneRules = 0;
        const std::optional<int> city = FindCityByName(table);
        // ASSERT, because the lines below dereference city.
        ASSERT_TRUE(city) << c.table;
        EXPECT_EQ(FindCityByName(today), city) << c.today;
        // CityOtherName gives the name that is not on display. For Kiev that is Kyiv with the
        // table's rules and, further down, Kiev with today's.
        EXPECT_EQ(CityOtherName(*city), today);
        settings().zoneRules = 1;
        EXPECT_EQ(CityDisplayName(*city), today);
        EXPECT_EQ(CityOtherName(*city), table);
        EXPECT_EQ(FindCityByName(today), city) << c.today;
        EXPECT_EQ(FindCityByName(table), city) << c.table;
        const QString chinese = CityTable[*city].nameChinese.toString();
        settings().UseCCity = 1;
        EXPECT_EQ(CityDisplayName(*city), chinese);
        // With Chinese names on there is no second name, so the result is empty.
        EXPECT_EQ(CityOtherName(*city), QString());
        // The next round looks up an English name, which would not be found if this stayed at 1.
        settings().UseCCity = 0;
    }
    const struct {
        const char* city;
        const char* table;
        const char* today;
        // Unlike a city, a renamed country changes its Chinese name too, so that name is listed
        // and checked with today's rules.
        const char* todayChinese;
    } countries[] = {
        {"Belgrade", "Yugoslavia", "Serbia", "塞爾維亞"},
        {"Skopje", "F.Y.R.O. Macedonia", "North Macedonia", "北馬其頓"},
        {"Mbabane", "Swaziland", "Eswatini", "史瓦帝尼"},
        {"Paramaribo", "Surinam", "Suriname", "蘇利南"},
    };
    for (const auto& c : countries) {
        // The country is reached through one of its cities, so these cases hold no country index
        // of their own.
        const int country = CityTable[FindCityByName(c.city).value()].countryIndex;
        settings().zoneRules = 0;
        EXPECT_EQ(CountryDisplayName(country), QString::fromUtf8(c.table));
        settings().zoneRules = 1;
        EXPECT_EQ(CountryDisplayName(country), QString::fromUtf8(c.today));
        settings().UseCCity = 1;
        EXPECT_EQ(CountryDisplayName(country), QString::fromUtf8(c.todayChinese));
        settings().UseCCity = 0;
    }
}

// Today's area codes and airports; the table's with the table's rules.
TEST_F(AtlasLookups, TodaysAreaCodesAndAirports) {
    // Area codes are texts, because a leading zero counts: Rome goes from "6" to "06". Taipei has
    // the same code in both columns and shows that a city without a change keeps the table's.
    const struct {
        const char* city;
        const char* table;
        const char* today;
    } codes[] = {
        {"London", "171", "20"},
        {"Rome", "6", "06"},
        {"Vatican City", "6", "06"},
        {"Milan", "2", "02"},
        {"Reggio Calabria", "965", "0965"},
        {"Moscow", "095", "495"},
        {"Athens", "1", "210"},
        {"Bucharest", "1", "21"},
        {"Zurich", "1", "44"},
        {"Bogotá", "1", "601"},
        {"Cali", "2", "602"},
        {"Hanoi", "4", "24"},
        {"Almaty", "3272", "727"},
        {"Taipei", "2", "2"},
    };
    for (const auto& c : codes) {
        const int city = FindCityByName(QString::fromUtf8(c.city)).value();
        settings().zoneRules = 0;
        EXPECT_EQ(CityPhoneCodes(city).area, c.table) << c.city;
        settings().zoneRules = 1;
        EXPECT_EQ(CityPhoneCodes(city).area, c.today) << c.city;
    }
    // The table gives Taipei, Kaohsiung and Taichung the same airport, TPE. Today's rules must
    // part them, KHH and RMQ for the last two, and leave Taipei alone.
    const struct {
        const char* city;
        const char* table;
        const char* today;
    } airports[] = {
        {"Berlin", "TXL", "BER"},   {"Tripoli", "TIP", "MJI"},     {"Dakar", "DKR", "DSS"},
        {"Mbabane", "MTS", "SHO"},  {"Ulaanbaatar", "ULN", "UBN"}, {"Kaohsiung", "TPE", "KHH"},
        {"Taichung", "TPE", "RMQ"}, {"Plymouth", "PLH", "NQY"},    {"Taipei", "TPE", "TPE"},
    };
    for (const auto& c : airports) {
        const int city = FindCityByName(QString::fromUtf8(c.city)).value();
        settings().zoneRules = 0;
        EXPECT_EQ(CityAirportCode(city), c.table) << c.city;
        settings().zoneRules = 1;
        EXPECT_EQ(CityAirportCode(city), c.today) << c.city;
    }
}

TEST_F(AtlasLookups, PhoneCodesSplitAtTheFirstHash) {
    EXPECT_EQ(CityPhoneCodes(0).country, "676");
    // The field is "676#0"; an area code of 0 means none and comes back empty, not as "0".
    EXPECT_EQ(CityPhoneCodes(0).area, "");
    EXPECT_EQ(CityPhoneCodes(3).country, "1");
    // From the field "1#907", with the parts on either side of the sign.
    EXPECT_EQ(CityPhoneCodes(3).area, "907");
    settings().zoneRules = 0;
    EXPECT_EQ(CityPhoneCodes(238).area, "171");
    settings().zoneRules = 1;
    // The row still holds "44#171"; today's rules replace the area code on reading and leave the
    // table unchanged.
    EXPECT_EQ(CityPhoneCodes(238).area, "20");
}

} // namespace

namespace {

// The city a zone makes the first start's main clock: the one the zone is named after, found
// past accents, a former name in brackets and a state, else the first of the zone's cities.
TEST(CityOfZone, IsTheCityTheZoneIsNamedAfterElseTheFirstOfItsCities) {
    // Some names need more than a plain comparison: "New_York" must match "New York, NY", with the
    // underscore read as a space and the state left out, and "Bogota" must match "Bogotá".
    const struct {
        const char* zone;
        const char16_t* city; // nullptr: no city of the atlas has the zone
    } cases[] = {
        {"Europe/London", u"London"},
        {"Asia/Taipei", u"Taipei"},
        {"America/New_York", u"New York, NY"},
        {"America/Bogota", u"Bogotá"},
        {"Asia/Kolkata", u"Kolkata (Calcutta)"},
        {"Africa/Johannesburg", u"Cape Town"}, // named after none: the first in the table
        {"Antarctica/Troll", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<int> city = CityOfZone(QByteArray(c.zone));
        // A zone without a city and an empty zone must both give no value. The continue keeps the
        // lines below from dereferencing it.
        if (!c.city) {
            EXPECT_FALSE(city.has_value()) << c.zone;
            continue;
        }
        ASSERT_TRUE(city.has_value()) << c.zone;
        EXPECT_EQ(CityTable[*city].name, QStringView(c.city)) << c.zone;
        // The row found must carry the zone itself, not only a fitting name. STREQ compares the
        // characters, where EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(CityTable[*city].zone, c.zone);
    }
}

} // namespace
