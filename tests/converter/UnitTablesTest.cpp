/*
 * Converts values with ConvertValue, which gives an optional double, and mostly checks the text
 * FormatResult makes of it; a few checks compare the double itself. A unit is addressed by its
 * category number and its position in that category, so the order of the unit tables is under test
 * as well. The currency tests share the one table behind currencyTable(): they fill its rows by
 * hand, set count to make them visible, and return count to 0 so that later tests find it empty.
 */
#include "base/UnitTables.h"
#include "base/CurrencyTable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The values are category numbers passed straight to the functions under test. Length starts at 1
// because 0 belongs to Currency, so inserting an enumerator renumbers those after it.
enum Category {
    Length = 1,
    Weight,
    Area,
    Temperature,
    Volume,
    Speed,
    Data,
    Pressure,
    Density,
    Power,
    Energy
};

TEST(UnitTables, CategoriesAndUnitCounts) {
    const char* const names[] = {"Currency",    "Length",  "Weight", "Area",
                                 "Temperature", "Volume",  "Speed",  "Data",
                                 "Pressure",    "Density", "Power",  "Energy"};
    const int counts[] = {0, 9, 5, 5, 3, 8, 8, 8, 10, 4, 10, 8};
    // Both arrays are indexed by category and must grow with kUnitCategoryCount, or the loop reads
    // past their ends.
    for (int category = 0; category < kUnitCategoryCount; ++category) {
        EXPECT_EQ(UnitCategoryName(category), QLatin1String(names[category]));
        EXPECT_EQ(UnitCount(category), counts[category]) << category;
    }
    // The first number past the end and -1 are answered with an empty name or a count of 0.
    EXPECT_TRUE(UnitCategoryName(kUnitCategoryCount).isEmpty());
    EXPECT_EQ(UnitCount(-1), 0);
    EXPECT_EQ(UnitCount(kUnitCategoryCount), 0);
}

TEST(UnitTables, ConvertValueAcrossCategories) {
    struct Case {
        int category, from, to;
        double value;
        const char* shown; // with three decimals, as the converter's default
    };
    // Three decimals are an upper limit, since trailing zeros are dropped: 2 Hp gives 1491.4, not
    // 1491.400. A mile is 0.001 / 0.0006213711922373 = 1.609344 km, shown as 1.609.
    const Case cases[] = {
        {Length, 2, 0, 1, "1000"},      // m to mm
        {Length, 7, 3, 1, "1.609"},     // mile to km
        {Length, 4, 1, 1, "2.54"},      // inch to cm
        {Length, 2, 8, 1852, "1"},      // m to sea mile
        {Weight, 1, 3, 10, "22.046"},   // kg to pound
        {Weight, 4, 0, 35.247, "1000"}, // ounce to g
        {Area, 2, 3, 1, "247.106"},     // km2 to acre
        {Area, 1, 4, 1, "10.764"},      // m2 to ft2
        {Volume, 1, 3, 1000, "1"},      // liter to cubic m: 1.000028
        {Volume, 5, 6, 1, "1728"},      // cubic ft to cubic inch
        {Speed, 3, 0, 36, "10"},        // km/hr to m/s
        {Speed, 7, 6, 1, "1.157"},      // sea mile/hr to mile/hr
        {Data, 5, 1, 1, "1048576"},     // MB to byte
        {Data, 7, 3, 2, "2097152"},     // GB to KB
        {Pressure, 0, 4, 1, "760"},     // atm to mmHg
        {Pressure, 4, 3, 760, "760"},   // mmHg to torr: 759.9999999 rounds back
        {Pressure, 9, 8, 1013.25, "101.325"},
        {Density, 0, 1, 1, "1000"},       // g/cm^3 to kg/m^3
        {Density, 2, 3, 62.428, "0.036"}, // lbm/ft^3 to lbm/in^3
        {Power, 0, 1, 2, "1491.4"},       // Hp to watt
        {Power, 9, 7, 641.186476, "0.178"},
        {Energy, 4, 0, 1, "3600100.803"}, // kilowatt-hr to joule
        {Energy, 7, 5, 1000, "1"},        // watt-s to kilowatt-s
    };
    for (const Case& c : cases) {
        const std::optional<double> result = ConvertValue(c.category, c.from, c.to, c.value);
        EXPECT_EQ(FormatResult(c.category, result, 3, true).toStdString(), c.shown)
            << UnitCategoryName(c.category).toStdString() << " " << c.from << " to " << c.to;
    }
    // The quotient of the factors is taken first.
    EXPECT_EQ(ConvertValue(Length, 7, 3, 3), 3 * (0.001 / 0.0006213711922373));
}

TEST(UnitTables, TemperatureUsesTheProgramsFormulas) {
    struct Case {
        int from, to;
        double value;
        const char* shown;
    };
    // Units 0, 1 and 2 are Celsius, Fahrenheit and Kelvin. The Kelvin offset is a whole 273, so 0
    // Kelvin is -273 * 1.8 + 32 = -459.4 Fahrenheit. The last row shows six decimals although 0
    // are asked for: the decimals setting does not reach temperatures.
    const Case cases[] = {
        {0, 1, 100, "212"},  {1, 0, -40, "-40"},
        {0, 2, 0, "273"},    {1, 2, 32, "273"},
        {2, 1, 0, "-459.4"}, {2, 0, 300, "27"},
        {1, 0, 98.6, "37"},  {0, 1, 37.123456789, "98.822222"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FormatResult(Temperature, ConvertValue(Temperature, c.from, c.to, c.value), 0, true),
            QLatin1String(c.shown))
            << c.from << " to " << c.to << " of " << c.value;
}

TEST(UnitTables, SameUnitReturnsTheTypedValueInEveryCategory) {
    // Currency takes part in the loop too, and it needs a row with a rate above 0 to give a value
    // even for the same unit.
    currencyTable().entries[0] = {QStringLiteral("XXX"), QStringLiteral("Some"), 2.5};
    currencyTable().count = 1;
    for (int category = 0; category < kUnitCategoryCount; ++category)
        EXPECT_EQ(ConvertValue(category, 0, 0, 37.25), 37.25) << category;
    currencyTable().count = 0;
}

TEST(UnitTables, UnitsOutsideTheTablesGiveTheValueBack) {
    currencyTable().count = 0;
    // Length has 9 units, so 9 is the first index past its end, as 3 is for Temperature. The value
    // comes back unconverted, unlike the currency case below.
    EXPECT_EQ(ConvertValue(Length, 0, 9, 5), 5);
    EXPECT_EQ(ConvertValue(Length, -1, 0, 5), 5);
    EXPECT_EQ(ConvertValue(Temperature, 0, 3, 5), 5);
    EXPECT_EQ(ConvertValue(kUnitCategoryCount, 0, 1, 5), 5);
    EXPECT_EQ(ConvertValue(-1, 0, 1, 5), 5);
    // A currency that is not in the table has no rate.
    EXPECT_EQ(ConvertValue(kCurrencyCategory, 0, 1, 5), std::nullopt);
}

// Rates are amounts per US dollar, so a conversion multiplies by the target's rate over the
// source's. The last row has rate 0, which no conversion can use.
class CurrencyConversion : public ::testing::Test {
protected:
    void SetUp() override {
        currencyTable().entries[0] = {QStringLiteral("EUR"), QStringLiteral("Euro"), 0.93};
        currencyTable().entries[1] = {QStringLiteral("JPY"), QStringLiteral("Yen"), 160.9};
        currencyTable().entries[2] = {QStringLiteral("USD"), QStringLiteral("US Dollar"), 1.0};
        currencyTable().entries[3] = {QStringLiteral("XXX"), QStringLiteral("Below a hundredth"),
                                      0.0};
        currencyTable().count = 4;
    }
    void TearDown() override {
        // The table outlives the fixture and a test may change its rates, so the rows are cleared
        // along with the count.
        for (int i = 0; i < 4; ++i)
            currencyTable().entries[i] = CurrencyEntry();
        currencyTable().count = 0;
    }
};

TEST_F(CurrencyConversion, RatesConvertAndOnlyCurrencyIsGrouped) {
    const double yen = ConvertValue(kCurrencyCategory, 2, 1, 12345.5).value_or(0);
    EXPECT_EQ(yen, 12345.5 * (160.9 / 1.0));
    EXPECT_EQ(FormatResult(kCurrencyCategory, yen, 2, true), QLatin1String("1,986,390.95"));
    EXPECT_EQ(FormatResult(kCurrencyCategory, yen, 2, false), QLatin1String("1986390.95"));
    // With 0 decimals the .95 rounds up, and the sign stands before the grouped digits.
    EXPECT_EQ(FormatResult(kCurrencyCategory, -yen, 0, true), QLatin1String("-1,986,391"));
    // 1000 * (0.93 / 160.9) is 5.77999, which rounds to 5.780 and loses its last zero.
    EXPECT_EQ(FormatResult(kCurrencyCategory, ConvertValue(kCurrencyCategory, 1, 0, 1000), 3, true),
              QLatin1String("5.78"));
    // Grouping is for money only; the decimals setting governs every factor category.
    EXPECT_EQ(FormatResult(Length, ConvertValue(Length, 3, 0, 1234.5), 3, true),
              QLatin1String("1234500000"));
    // 2.54 cm with 0 decimals rounds to 3.
    EXPECT_EQ(FormatResult(Length, ConvertValue(Length, 4, 1, 1), 0, false), QLatin1String("3"));
}

TEST_F(CurrencyConversion, ACurrencyWithoutAUsableRateConvertsToAQuestionMark) {
    // Rate 0 on either side, for any amount, and rates whose quotient leaves the range of a
    // double: no inf, no nan.
    const auto shown = [](int from, int to, double value) {
        return FormatResult(kCurrencyCategory, ConvertValue(kCurrencyCategory, from, to, value), 3,
                            true);
    };
    EXPECT_EQ(shown(3, 2, 10), QLatin1String("?"));
    // Here the quotient 1.0 / 0 is infinite, and 0 times that would be a nan.
    EXPECT_EQ(shown(3, 2, 0), QLatin1String("?"));
    EXPECT_EQ(shown(2, 3, 10), QLatin1String("?"));
    // A rate of 0 wins over the rule that the same unit returns the typed value.
    EXPECT_EQ(shown(3, 3, 10), QLatin1String("?"));
    EXPECT_EQ(shown(2, 9, 10), QLatin1String("?")); // no such entry
    currencyTable().entries[0].rate = 1e-300;
    currencyTable().entries[1].rate = 1e300;
    // 1e300 / 1e-300 overflows a double, so there is no result to show.
    EXPECT_EQ(shown(0, 1, 10), QLatin1String("?"));
    // The opposite quotient underflows to 0, which is still a finite number and is shown as one.
    EXPECT_EQ(shown(1, 0, 10), QLatin1String("0"));
}

TEST(UnitTables, StartUpAdjustmentShowsDegreesAndSuperscriptTwo) {
    // Changes the shared unit names in place, so the checks read them back from unitNames().
    AdjustUnitNames();
    EXPECT_EQ(unitNames().names[Temperature][0], QString(QChar(176)) + "C");
    EXPECT_EQ(unitNames().names[Temperature][1], QString(QChar(176)) + "F");
    EXPECT_EQ(unitNames().names[Temperature][2], QLatin1String("Kelvin"));
    const QString two(QChar(178));
    EXPECT_EQ(unitNames().names[Area][0], "cm" + two);
    EXPECT_EQ(unitNames().names[Area][1], "m" + two);
    EXPECT_EQ(unitNames().names[Area][2], "km" + two);
    EXPECT_EQ(unitNames().names[Area][4], "ft" + two);
    // Only the digit 2 is replaced in this name and the caret stays; names ending in ^3 are left
    // as they were.
    EXPECT_EQ(unitNames().names[Pressure][7], "pound/in^" + two);
    EXPECT_EQ(unitNames().names[Density][0], QLatin1String("g/cm^3"));
    EXPECT_EQ(unitNames().names[Density][1], QLatin1String("kg/m^3"));
    EXPECT_EQ(UnitCount(Area), 5);
    EXPECT_EQ(UnitCount(Temperature), 3);
}

} // namespace
