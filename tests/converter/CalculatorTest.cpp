#include "converter/Calculator.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/UnitTables.h"
#include "converter/ConvertCommand.h"
#include "converter/UnitChoice.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLength = 1;
constexpr int kMetre = 2;
constexpr int kCentimetre = 1;

struct Shown {
    QString display, converted, memory;
    int refused = 0;
};

// Presses the keys of a line such as "12 + 3 =" (the terminal's key words) and converts the
// display the way the page does: metres to centimetres with three decimals, or between two
// currencies of rate 1 and 2.
Shown press(CCalculator& calculator, const QString& line, bool currency = false) {
    Shown run;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QList<int> keys;
        EXPECT_TRUE(KeysOfWord(word, keys)) << word.toStdString();
        for (const int key : keys)
            run.refused += calculator.Press(key).refused ? 1 : 0;
    }
    run.display = calculator.display();
    run.converted = currency ? ConvertDisplay(kCurrencyCategory, 0, 1, run.display)
                             : ConvertDisplay(kLength, kMetre, kCentimetre, run.display);
    run.memory = calculator.memory();
    return run;
}

struct Sequence {
    const char* keys;
    const char* display;
    const char* converted;
    const char* memory;
    int refused;
};

// Each sequence on a fresh calculator, in the currency mode with separators or not.
void expectSequences(bool currency, std::initializer_list<Sequence> sequences) {
    for (const Sequence& c : sequences) {
        CCalculator calculator;
        calculator.SetCurrencyMode(currency, currency);
        const Shown run = press(calculator, QString::fromLatin1(c.keys), currency);
        EXPECT_EQ(run.display, QLatin1String(c.display)) << c.keys;
        EXPECT_EQ(run.converted, QLatin1String(c.converted)) << c.keys;
        EXPECT_EQ(run.memory, QLatin1String(c.memory)) << c.keys;
        EXPECT_EQ(run.refused, c.refused) << c.keys;
    }
}

class CalculatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings().currencydot = 3;
        settings().currencycomma = 0;
        currencyTable().entries[0] = {QStringLiteral("AAA"), QStringLiteral("Aa"), 1.0};
        currencyTable().entries[1] = {QStringLiteral("BBB"), QStringLiteral("Bb"), 2.0};
        currencyTable().count = 2;
    }
    void TearDown() override {
        currencyTable().entries[0] = currencyTable().entries[1] = {};
        currencyTable().count = 0;
        settings().currencycomma = 0;
    }
};

TEST_F(CalculatorTest, KeySequences) {
    expectSequences(
        false, {
                   {"", "0", "0", "", 0},
                   {"12 + 3 =", "15", "1500", "", 0},
                   {"2 + 3 = 4", "4", "400", "", 0}, // a digit after "=" replaces the display
                   {"200 + 10 %", "200.1", "20010", "", 0},
                   {"8 / 0 =", "0", "0", "", 0},
                   {"1 / 3 =", "0.333333", "33.333", "", 0},
                   {"1 / 3 = M+", "0.333333", "33.333", "0.333333", 0},
                   {"1 / 3 = M+ M+", "0.333333", "33.333", "0.66666633333333313871", 0},
                   {"7 - 10 =", "-3", "-300", "", 0},
                   {"6 * 7 =", "42", "4200", "", 0},
                   {"2 + 3 * 4 =", "20", "2000", "", 0}, // evaluated left to right
                   {"1234567 . 8", "1234567.", "123456700", "", 1},
                   {"0.1234567", "0.123456", "12.346", "", 1},
                   {"12345678901", "1234567890", "123456789000", "", 1},
                   {"5 = . 5", ".5", "50", "", 0},  // a lone point after "=", read as 0.5
                   {"5 = back", "5", "500", "", 0}, // back after "=" changes nothing
                   {"7 back", "0", "0", "", 0},
                   {"-5 back", "-", "0", "", 0}, // back keeps the sign; a lone sign is 0
                   {"-5 back 3", "-3", "-300", "", 0},
                   {"-5 back . 5", "-.5", "-50", "", 0},
                   {"-5 back back", "0", "0", "", 0},
                   {"-5 back +/-", "-", "0", "", 0}, // +/- on a lone sign, as on 0: nothing
                   {"-5 back M+", "-", "0", "", 0},  // nor does M+ store it
                   {"-5 back + 4 =", "4", "400", "", 0},
                   {"7 * -5 back =", "0", "0", "", 0},
                   {"-5 back 1/x", "0", "0", "", 0},
                   {"-5 back =", "-", "0", "", 0},
                   {"+/-", "0", "0", "", 0},
                   {"-5 +/-", "5", "500", "", 0},
                   {"2 + 3 C 5 =", "7", "700", "", 0}, // C keeps the pending addition
                   {"2 + C 5 =", "5", "500", "", 0},   // but drops a waiting operator
                   {"4 1/x", "0.25", "25", "", 0},
                   {"0 1/x", "0", "0", "", 0},
                   {"4 1/x 5", "5", "500", "", 0}, // the reciprocal ends the number like "="
                   {"12 CE 3", "3", "300", "", 0},
                   {"3 . . 5", "3.5", "350", "", 0},
                   {"3 + . 5 =", "3.5", "350", "", 0},
                   {"3.5 + . 5 =", "4", "400", "", 0}, // a second number may start with the point
                   {"9 M+ MC", "9", "900", "", 0},
                   {"9 M+ C MR", "9", "900", "9", 0},
                   {"0 M+", "0", "0", "", 0},
                   {"9 M+ CE 1 M+", "1", "100", "10", 0},
                   {"5 M+ C 10 + MR =", "15", "1500", "5", 0}, // a recalled operand is added
                   // A recalled memory is a whole number: the next digit starts a new one.
                   {"3 M+ CE 5 + MR 2 =", "7", "700", "3", 0},
                   {"3 M+ CE 5 + MR =", "8", "800", "3", 0},
                   {"8 M+ 2 * MR =", "656", "65600", "8", 0},
                   {"9 M+ C MR 4", "4", "400", "9", 0},
                   {"9 M+ C MR . 5", ".5", "50", "9", 0},
                   {"9 M+ C MR + 1 =", "10", "1000", "9", 0},
                   // "%" followed directly by a number: the first number percent of the second.
                   {"15 % 80 =", "12", "1200", "", 0},
                   {"50 % =", "50", "5000", "", 0}, // nothing pending: nothing computed
                   {"200 + 10 % 5 =", "10.005", "1000.5", "", 0}, // 200.1 % 5
                   {"5 +/- * 0 =", "0", "0", "", 0}, // a product of zero is never shown as -0
               });
}

TEST_F(CalculatorTest, AnOverflowGivesZeroLikeADivisionByZero) {
    CCalculator calculator;
    const Shown big = press(calculator, QStringLiteral("9999999999 * ").repeated(30) + "1 =");
    EXPECT_EQ(big.display.size(), 300); // 9.99...e299, every digit shown
    const Shown run = press(calculator, "* 9999999999 * 9999999999 =");
    EXPECT_EQ(run.display, "0");
    EXPECT_EQ(calculator.lastResult(), "0");
    EXPECT_EQ(press(calculator, "+ 2 =").display, "2");

    // The memory too: a sum past the largest double is 0.
    CCalculator memory;
    press(memory, QStringLiteral("9999999999 * ").repeated(30) + "100000 ="); // about 1e305
    QString held;
    for (int i = 0; i < 2000 && held != "0"; ++i)
        held = press(memory, "M+").memory;
    EXPECT_EQ(held, "0");
}

TEST_F(CalculatorTest, StateOfThePartsOfAnOperation) {
    CCalculator calculator;
    press(calculator, "12 +");
    EXPECT_EQ(calculator.operand(), "12");
    EXPECT_EQ(calculator.waitingOperator(), "+");
    press(calculator, "3");
    EXPECT_EQ(calculator.waitingOperator(), "");
    EXPECT_EQ(calculator.pending(), "+");
    press(calculator, "=");
    EXPECT_EQ(calculator.lastResult(), "15");
    EXPECT_EQ(calculator.equals(), "=");
    EXPECT_EQ(calculator.operand(), "");
    EXPECT_EQ(calculator.pending(), "");
    press(calculator, "4");
    EXPECT_EQ(calculator.lastResult(), "15"); // only a new second operand clears it
    press(calculator, "+ 1");
    EXPECT_EQ(calculator.lastResult(), "");
}

TEST_F(CalculatorTest, CurrencyWithSeparatorsReadsGroupedDisplays) {
    settings().currencycomma = 1;
    expectSequences(true, {
                              {"1234", "1,234", "2,468", "", 0},
                              {"1234 + 1 =", "1,235", "2,470", "", 0},
                              {"1234 back", "123", "246", "", 0},
                              {"1234567 . 8", "1,234,567.", "2,469,134", "",
                               1}, // a refused key keeps the commas
                              {"1000 1/x", "0.001", "0.002", "", 0},
                              {"0.0001 1/x", "10,000", "20,000", "", 0},
                              {"1234 M+ MR", "1,234", "2,468", "1234", 0},
                              {"1234 +/-", "-1,234", "-2,468", "", 0},
                              {"1234 * 1000 =", "1,234,000", "2,468,000", "", 0},
                          });
}

TEST_F(CalculatorTest, AGroupedOperandIsReadRightAfterTheCategoryChanged) {
    settings().currencycomma = 1;
    CCalculator calculator;
    calculator.SetCurrencyMode(true, true);
    press(calculator, "1234 +", true);
    EXPECT_EQ(calculator.operand(), "1,234");
    calculator.SetCurrencyMode(false, false); // to lengths, as the page does
    calculator.SetDisplay("1234");
    EXPECT_EQ(press(calculator, "1 =").display, "1235");
}

TEST_F(CalculatorTest, OperandValueAndDisplaysThatAreNoNumber) {
    CCalculator calculator;
    EXPECT_DOUBLE_EQ(calculator.OperandValue("-0.25"), -0.25);
    EXPECT_DOUBLE_EQ(calculator.OperandValue(".5"), 0.5);
    EXPECT_DOUBLE_EQ(calculator.OperandValue("12."), 12);
    EXPECT_DOUBLE_EQ(calculator.OperandValue(""), 0);
    EXPECT_DOUBLE_EQ(calculator.OperandValue("-"), 0);
    for (const char* text : {"inf", "-nan", "", "1.2.3", "12a"}) {
        calculator.SetDisplay(QString::fromLatin1(text));
        EXPECT_EQ(calculator.display(), "0") << text;
    }
    // A number still being typed stays as typed, and typing goes on from it.
    for (const char* text : {".", "-.", "-"}) {
        calculator.SetDisplay(QString::fromLatin1(text));
        EXPECT_EQ(calculator.display(), text);
    }
    EXPECT_EQ(press(calculator, "5").display, "-5");
    calculator.SetDisplay("-12.5");
    EXPECT_EQ(calculator.display(), "-12.5");
    // Key ids outside the keypad change nothing.
    for (const int key : {-1, 25, 6024}) {
        const CCalculator::Outcome outcome = calculator.Press(key);
        EXPECT_FALSE(outcome.refresh || outcome.refused || outcome.memoryChanged);
    }
    EXPECT_EQ(calculator.display(), "-12.5");
}

} // namespace
