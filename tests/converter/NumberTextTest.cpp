/*
 * Pins the conversions of CNumberText between text and double with tables of inputs and exact
 * results. The text-to-text methods share a signature and run through expectEach; formatting and
 * parsing have their own tables, and the last test chains them all. Doubles are compared exactly,
 * so a different order of summing shows up as a failure.
 */
#include "base/NumberText.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* input;
    const char* expected;
};

using TextOperation = QString (CNumberText::*)(const QString&) const;

// Calls the method through a member pointer. The input is printed on failure because every row
// fails at the same source line.
void expectEach(TextOperation operation, std::initializer_list<TextCase> cases) {
    const CNumberText number;
    for (const TextCase& c : cases)
        EXPECT_EQ((number.*operation)(QString::fromLatin1(c.input)), QLatin1String(c.expected))
            << c.input;
}

TEST(NumberText, RemoveCommasDropsEverySeparator) {
    expectEach(&CNumberText::RemoveCommas,
               {{"1,234,567.8", "1234567.8"}, {",,,", ""}, {"", ""}, {"-1,0.0,1", "-10.01"}});
}

// The sign does not count as a digit: "-100" stays whole instead of becoming "-,100". Likewise
// "-inf" has three characters after its sign and gets no comma.
TEST(NumberText, GroupThousandsGroupsOnlyTheIntegerPart) {
    expectEach(&CNumberText::GroupThousands, {
                                                 {"1234567.891", "1,234,567.891"},
                                                 {"-123456", "-123,456"},
                                                 {"123", "123"},
                                                 {"999", "999"},
                                                 {"1000", "1,000"},
                                                 {"-100", "-100"},
                                                 {"-1234", "-1,234"},
                                                 {"100000.5", "100,000.5"},
                                                 {"", ""},
                                                 {".5", ".5"},
                                                 {"12345678", "12,345,678"},
                                                 {"1234.56789", "1,234.56789"},
                                                 {"inf", "inf"},
                                                 {"-inf", "-inf"},
                                             });
}

// Zeros go from the end, then the point if it is left last: "100.000000" becomes "100." and then
// "100", keeping its integer zeros. Text of two characters such as "00" is never shortened.
TEST(NumberText, TrimZerosStopsAtThePointAndAtTheSecondCharacter) {
    expectEach(&CNumberText::TrimZeros,
               {
                   {"12.500000", "12.5"},
                   {"12.000000", "12"},
                   {"0.000000", "0"},
                   {"100.000000", "100"},
                   {"0", "0"},
                   {"", ""},
                   {"00", "00"},
                   // No point: the caller's promise is not checked, so integer zeros go too.
                   {"120", "12"},
               });
}

// A negative count of decimals means printf's default of six: 0.1234567 gives "0.123457", and
// 0.0000001 gives "0.000000", trimmed to "0". The sign survives rounding to zero, hence "-0".
TEST(NumberText, FormatDoubleRoundsAsPrintfThenTrims) {
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, 2, "2.5"},
        {2.0, 2, "2"},
        {1234.56789, -1, "1234.56789"},
        {0.0000001, -1, "0"},
        {1234.0, 0, "1234"},
        {100.0, -1, "100"},
        {12.5, 0, "12"},    // an exact tie rounds to even, as printf does
        {2.675, 2, "2.67"}, // the double lies just below 2.675
        {0.125, 2, "0.12"},
        {-0.4, 0, "-0"},
        {-2.5, 3, "-2.5"},
        {1e20, 2, "100000000000000000000"},
        {0.1234567, -1, "0.123457"},
    };
    const CNumberText number;
    for (const Case& c : cases)
        EXPECT_EQ(number.FormatDouble(c.value, c.decimals), QLatin1String(c.expected))
            << c.value << " with " << c.decimals;
    EXPECT_EQ(number.FormatDouble(INFINITY, 3), QLatin1String("inf"));
    EXPECT_EQ(number.FormatDouble(-INFINITY, -1), QLatin1String("-inf"));
}

TEST(NumberText, FormatDoubleOfHugeDecimalsKeepsEveryDigit) {
    const CNumberText number;
    // The smallest double has 1074 fraction digits, all of them shown.
    const QString tiny = number.FormatDouble(5e-324, 5000);
    // "0." and 1074 digits make 1076 characters; the zeros that fill up the 5000 requested places
    // are trimmed.
    EXPECT_EQ(tiny.size(), 1076);
    EXPECT_TRUE(tiny.startsWith(QStringLiteral("0.") + QString(323, QLatin1Char('0')) +
                                QStringLiteral("4940656458412465")))
        << tiny.left(340).toStdString();
    EXPECT_TRUE(tiny.endsWith(QLatin1Char('5')));
    EXPECT_EQ(number.FormatDouble(0.5, INT_MAX), QLatin1String("0.5"));
}

// The count of characters before the first point sets the place of the leading one, so "1,000" has
// five places and its 1 counts 10000. Commas must therefore be removed before parsing.
TEST(NumberText, ParseNumberIsTheRunningSumOfDigitPlaces) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"", 0},
        {"-", 0},
        {"0", 0},
        {"12.", 12},
        {".5", 0.5},
        {"-0.25", -0.25},
        {"-5", -5},
        {"007", 7},
        {"12345", 12345},
        // Every character takes a place; non-digits count nothing.
        {"1,000", 10000},
        {"12a4", 1204},
        {"1e5", 105},
        {"5-", 50},
        // 1 + 0.2 + 0 + 0.003 summed in turn, not the nearest double to 1.203.
        {"1.2.3", 1.2029999999999998},
        {"0.123", 0.12300000000000001},
        {"-.5", -0.5},
    };
    const CNumberText number;
    for (const Case& c : cases)
        EXPECT_EQ(number.ParseNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(NumberText, ParseNumberOfVeryLongTextStaysANumber) {
    const CNumberText number;
    // Places beyond 10^308 are infinite; their zero digits must not turn the sum into NaN.
    EXPECT_EQ(number.ParseNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))), INFINITY);
    EXPECT_EQ(number.ParseNumber(QStringLiteral("-9") + QString(400, QLatin1Char('9'))), -INFINITY);
    // The 7 stands at 10^-401, too small for a double, so it adds nothing.
    EXPECT_EQ(number.ParseNumber(QStringLiteral("0.") + QString(400, QLatin1Char('0')) +
                                 QStringLiteral("7")),
              0.0);
    // Here the zeros at infinite places come first, and the sum must still be finite when it
    // reaches 42.
    EXPECT_EQ(number.ParseNumber(QString(100000, QLatin1Char('0')) + QStringLiteral("42")), 42.0);
}

// Three decimals hide the small errors of the running sum and are enough for these inputs. Without
// RemoveCommas, "1,234.5" would parse as 10234.5.
TEST(NumberText, TextRoundTripsThroughParseAndFormat) {
    const CNumberText number;
    for (const char* text : {"1,234.5", "-98,765.432", "0.001", "1,000,000"}) {
        const QString plain = number.RemoveCommas(QString::fromLatin1(text));
        EXPECT_EQ(number.GroupThousands(number.FormatDouble(number.ParseNumber(plain), 3)),
                  QLatin1String(text));
    }
}

} // namespace
