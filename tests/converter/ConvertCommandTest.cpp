/*
 * Runs the convert command in-process and compares its exit code and the exact text on its two
 * streams. The fixture prepares unit names, a small currency table and stored settings, and its
 * run() helper captures both streams afresh for each call. Good input gives 0 and one
 * tab-separated line, bad input gives 2 with nothing but one error line, and refused keys give 0
 * with both.
 */
#include "converter/ConvertCommand.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "base/UnitTables.h"
#include "platform/Registry.h"
#include "support/TestEnvironment.h"

namespace {

// ATM and BAR are currency codes here that are also pressure units, which is what makes the
// ambiguous-unit cases possible. ZZZ has rate 0 for the cases that expect "?".
class ConvertCommand : public FreshDataRoot {
protected:
    // The base class is set up first and torn down last, so everything done here happens inside
    // its fresh data root.
    void SetUp() override {
        FreshDataRoot::SetUp();
        AdjustUnitNames(); // as start-up does before any list is shown
        const CurrencyEntry table[] = {{"ATM", "Atmos", 1},     {"BAR", "Baros", 2},
                                       {"EUR", "Euro", 0.9},    {"TWD", "Dollar", 30},
                                       {"USD", "US Dollar", 1}, {"ZZZ", "Nothing", 0}};
        // Rows go in at the current count, so the table has to start empty; TearDown resets it for
        // the next test.
        for (const CurrencyEntry& entry : table)
            currencyTable().entries[currencyTable().count++] = entry;
        // The settings file as a user left it.
        Registry::writeInt(CTravelUtil::section(), "currencydot", 2);
        // Grouping shows only in currency results: 1235 USD prints as 1,235, while 20000 cm² stays
        // 20000.
        Registry::writeInt(CTravelUtil::section(), "currencycomma", 1);
        Registry::flush();
        CTravelUtil().Load();
    }
    void TearDown() override {
        currencyTable().reset();
        FreshDataRoot::TearDown();
    }

    // Puts the command's own name in front of the arguments. Both texts are cleared first, so a
    // loop can compare whole outputs case by case.
    std::optional<int> run(const QStringList& arguments) {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        return runConvertCommand(QStringList{"convert"} + arguments, out, err);
    }

    QString output;
    QString errors;
};

TEST_F(ConvertCommand, KeysThroughTheCalculatorWithTheSettingsOfTheFile) {
    struct Case {
        QStringList arguments;
        const char* line;
    };
    // Each line is display, converted value and memory, with the last tab printed even when the
    // memory is empty. For USD to twd, M+ stores 1234, the sum is 1235, and 1235 * 30 / 1 gives
    // 37,050; the memory is printed without separators. For -12.5 and 1/x, the display is -0.08 m,
    // hence -80 mm.
    const Case cases[] = {
        {{"m", "cm", "1", ".", "5", "*", "4", "="}, "6\t600\t\n"},
        {{"mile", "km", "1"}, "1\t1.61\t\n"}, // two decimals from the file
        {{"USD", "twd", "1234", "M+", "+", "1", "="}, "1,235\t37,050\t1234\n"},
        {{"--category", "temperature", "C", "°F", "100"}, "100\t212\t\n"},
        {{"Kelvin", "Fahrenheit", "0"}, "0\t-459.4\t\n"},
        {{"cm2", "m²", "20000"}, "20000\t2\t\n"},
        {{"MB", "KB", "2"}, "2\t2048\t\n"},
        {{"m", "mm", "-12.5", "1/x"}, "-0.08\t-80\t\n"},
        {{"m", "mm"}, "0\t0\t\n"},
        {{"--category", "0", "ATM", "BAR", "3"}, "3\t6\t\n"},
        // A currency without a rate converts to "?", either way and for any amount.
        {{"ZZZ", "USD", "1"}, "1\t?\t\n"},
        {{"USD", "ZZZ", "1", "="}, "1\t?\t\n"},
        {{"ZZZ", "ZZZ", "0"}, "0\t?\t\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), 0) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(output, QString::fromUtf8(c.line)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(errors, "") << c.arguments.join(' ').toStdString();
    }
}

TEST_F(ConvertCommand, BadInputIsOneLineAndExitTwo) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // The messages are fragments, since the full line may also list units or give advice. Unit
    // names match in any case, so "atm" and "bar" fit both Currency and Pressure and need
    // --category.
    const Case cases[] = {
        {{}, "usage: roamwise convert"},
        {{"m"}, "usage: roamwise convert"},
        {{"m", "parsec", "1"}, "unknown unit \"parsec\""},
        {{"usd", "kg"}, "\"usd\" is a unit of Currency and \"kg\" of Weight"},
        {{"--category", "Length", "m", "kg"}, "unknown unit \"kg\" in Length (mm, cm, m,"},
        {{"--category", "Lengths", "m", "cm"}, "unknown category \"Lengths\""},
        {{"--category"}, "--category needs a value"},
        {{"m", "cm", "1", "x"}, "unknown key \"x\""},
        {{"m", "cm", "1..2"}, "unknown key \"1..2\""},
        {{"atm", "bar"}, "are units of Currency and Pressure; name one with --category"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.arguments), 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(output, "");
        EXPECT_TRUE(errors.startsWith("roamwise: ")) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
        // Exactly one line break, so a caller reading line by line gets the whole error at once.
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    }
}

TEST_F(ConvertCommand, AValueReadsAlikeAfterASpaceOrAnEqualsSign) {
    const struct {
        QStringList spaced;
        QStringList joined;
        const char* line;
    } cases[] = {
        {{"--category", "length", "m", "cm", "2"},
         {"--category=length", "m", "cm", "2"},
         "2\t200\t\n"},
        // The keypad's minus and negative numbers stay keys, before and after the option.
        {{"m", "cm", "-5", "-", "2", "--category", "Length", "="},
         {"m", "cm", "-5", "-", "2", "--category=Length", "="},
         "-7\t-700\t\n"},
        {{"--category", "0", "ATM", "BAR", "-.5", "+/-"},
         {"--category=0", "ATM", "BAR", "--", "-.5", "+/-"},
         "0.5\t1\t\n"},
    };
    for (const auto& c : cases) {
        // Both spellings must give the same line. In the second case the option stands between the
        // keys and is taken out, leaving -5 - 2 = -7 m, which is -700 cm.
        for (const QStringList& arguments : {c.spaced, c.joined}) {
            EXPECT_EQ(run(arguments), 0) << arguments.join(' ').toStdString();
            EXPECT_EQ(output, QString::fromUtf8(c.line)) << arguments.join(' ').toStdString();
            EXPECT_EQ(errors, "") << arguments.join(' ').toStdString();
        }
    }
}

TEST_F(ConvertCommand, OptionMistakesAreRefusedInTheOneWording) {
    // Here the whole line is compared, so a change of wording fails. A "--" is not accepted as the
    // value of --category, and a repeated option is refused even when both values agree.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"m", "cm", "1", "--precision", "2"},
         "roamwise: unknown option \"--precision\" (put \"--\" before an argument that begins "
         "with \"-\"); see --help.\n"},
        {{"m", "cm", "--category"},
         "roamwise: --category needs a value (--category NAME); see --help.\n"},
        {{"--category", "--", "m", "cm"},
         "roamwise: --category needs a value (--category NAME); see --help.\n"},
        {{"--category=length", "m", "cm", "--category", "length"},
         "roamwise: --category is given twice; see --help.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.arguments), 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(output, "");
        EXPECT_EQ(errors, QString::fromUtf8(c.line));
    }
}

TEST_F(ConvertCommand, RefusedKeysAreToldButTheLineIsPrinted) {
    // The display is full after ten digits, so the eleventh digit of the first argument and the
    // separate 2 are refused, which makes two. The exit code stays 0 because a result is still
    // printed.
    EXPECT_EQ(run({"m", "cm", "12345678901", "2"}), 0);
    EXPECT_EQ(output, "1234567890\t123456789000\t\n");
    EXPECT_EQ(errors, "roamwise: 2 keys were refused (the display takes at most 10 characters "
                      "and 6 decimals)\n");
    QTextStream out(&output);
    QTextStream err(&errors);
    // A first word other than "convert" yields no exit code at all, which differs from 2 for a
    // convert command with bad input.
    EXPECT_EQ(runConvertCommand({"clocks"}, out, err), std::nullopt);
}

} // namespace
