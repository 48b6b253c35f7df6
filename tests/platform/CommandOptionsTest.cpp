/*
 * Checks how command line words are sorted into options, values and plain arguments. A
 * CommandOptions object is first told its options, then parse() reads a list; value(), isSet() and
 * arguments() give the result, or problem() the reason for a refusal. Tests start from the options
 * of declared() and mostly compare tables of input with the expected result or message.
 */
#include "platform/CommandOptions.h"

#include <gtest/gtest.h>

namespace {

// Two options take a value and two don't. The second word given to addValue() is the placeholder
// shown when the value is missing.
CommandOptions declared() {
    CommandOptions options;
    options.addValue("--date", "YYYY-MM-DD");
    options.addValue("--note", "TEXT");
    options.addFlag("--receipt");
    options.addFlag("--help", "-h");
    return options;
}

// Only the first "=" separates name and value, so "--note=x=y" gives "x=y". An empty value counts
// as given, and "-5" may follow as a value because it reads as a negative number.
TEST(CommandOptionsTest, BothSpellingsOfAValueReadAlike) {
    const struct {
        QStringList spaced;
        QStringList joined;
    } cases[] = {
        {{"--date", "2003-01-15", "a"}, {"--date=2003-01-15", "a"}},
        {{"a", "--note", "", "b"}, {"a", "--note=", "b"}},
        {{"--note", "x=y", "--receipt"}, {"--note=x=y", "--receipt"}},
        {{"--note", "-5"}, {"--note=-5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joined.join(' ').toStdString());
        CommandOptions spaced = declared();
        CommandOptions joined = declared();
        ASSERT_TRUE(spaced.parse(c.spaced)) << spaced.problem().toStdString();
        ASSERT_TRUE(joined.parse(c.joined)) << joined.problem().toStdString();
        for (const char* name : {"--date", "--note", "--receipt"}) {
            // The comparison includes options that were not given, which must be absent in both
            // spellings.
            EXPECT_EQ(spaced.value(name), joined.value(name)) << name;
            EXPECT_EQ(spaced.isSet(name), joined.isSet(name)) << name;
        }
        EXPECT_EQ(spaced.arguments(), joined.arguments());
    }
    CommandOptions options = declared();
    ASSERT_TRUE(options.parse({"x", "--note", "hi", "y", "-h"}));
    EXPECT_EQ(options.value("--note"), QString("hi"));
    EXPECT_EQ(options.value("--date"), std::nullopt);
    EXPECT_TRUE(options.isSet("--help")); // by its short name
    EXPECT_FALSE(options.isSet("--receipt"));
    EXPECT_EQ(options.arguments(), (QStringList{"x", "y"}));
}

TEST(CommandOptionsTest, MinusKeysNegativeNumbersAndWordsAfterTheEndArePlain) {
    CommandOptions options = declared();
    // The first "--" ends the options and is dropped itself. Words after it are plain, even a
    // second "--".
    ASSERT_TRUE(options.parse({"-", "-5", "-12.5", "-.5", "+/-", "--", "--receipt", "-x", "--"}))
        << options.problem().toStdString();
    EXPECT_FALSE(options.isSet("--receipt"));
    EXPECT_EQ(options.arguments(),
              (QStringList{"-", "-5", "-12.5", "-.5", "+/-", "--receipt", "-x", "--"}));
    for (const char* plain : {"-", "-5", "-.5", "--", "a-b", ""})
        EXPECT_FALSE(CommandOptions::isOption(plain)) << plain;
    // "--5" is an option, since only a single minus can begin a number.
    for (const char* option : {"-x", "--x", "--5", "-+", "--=x"})
        EXPECT_TRUE(CommandOptions::isOption(option)) << option;
}

TEST(CommandOptionsTest, EachRefusalIsOneLineNamingTheOption) {
    // An option is named without its value, but "--=x" has no name and is quoted whole. "--" can't
    // serve as a spaced value. For an option with two names the message uses the spelling typed
    // last: "--help" followed by "-h" complains about "-h".
    const struct {
        QStringList arguments;
        const char* problem;
    } cases[] = {
        {{"--colour"},
         "unknown option \"--colour\" (put \"--\" before an argument that begins with \"-\"); "
         "see --help."},
        {{"a", "-q", "b"},
         "unknown option \"-q\" (put \"--\" before an argument that begins with \"-\"); see "
         "--help."},
        {{"--colour=red"},
         "unknown option \"--colour\" (put \"--\" before an argument that begins with \"-\"); "
         "see --help."},
        {{"--=x"},
         "unknown option \"--=x\" (put \"--\" before an argument that begins with \"-\"); see "
         "--help."},
        {{"--date"}, "--date needs a value (--date YYYY-MM-DD); see --help."},
        {{"--note", "--receipt"}, "--note needs a value (--note TEXT); see --help."},
        {{"--note", "--", "x"}, "--note needs a value (--note TEXT); see --help."},
        {{"--receipt=yes"}, "--receipt takes no value; see --help."},
        {{"-h=1"}, "-h takes no value; see --help."},
        {{"--date=2003-01-01", "--date", "2003-01-02"}, "--date is given twice; see --help."},
        {{"--help", "-h"}, "-h is given twice; see --help."},
        {{"--receipt", "x", "--receipt"}, "--receipt is given twice; see --help."},
    };
    for (const auto& c : cases) {
        CommandOptions options = declared();
        EXPECT_FALSE(options.parse(c.arguments)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(options.problem(), QString::fromUtf8(c.problem));
    }
    // As a terminal command tells it.
    CommandOptions options = declared();
    QString told;
    QTextStream err(&told);
    EXPECT_FALSE(options.parse({"--date"}, err));
    // The stream may still hold text back, so it is flushed before the string is read.
    err.flush();
    EXPECT_EQ(told, "roamwise: --date needs a value (--date YYYY-MM-DD); see --help.\n");
}

TEST(CommandOptionsTest, AnEndWordLeavesTheRestAsItStands) {
    CommandOptions options = declared();
    // An end word counts only as the first plain argument. It stays in the arguments, and the
    // words behind it are passed on unread, so "--bogus" is no mistake here and "--" is kept.
    options.endAtFirst({"clocks", "city"});
    ASSERT_TRUE(options.parse({"--note", "city", "-h", "clocks", "--bogus", "--", "x"}));
    EXPECT_EQ(options.value("--note"), QString("city")); // a value, not the end
    EXPECT_TRUE(options.isSet("--help"));
    EXPECT_EQ(options.arguments(), (QStringList{"clocks", "--bogus", "--", "x"}));
    // Only a first plain argument ends the reading.
    ASSERT_FALSE(options.parse({"a", "clocks", "--bogus"}));
    // The same object parses again after a refusal, and nothing of the earlier arguments is left
    // over.
    ASSERT_TRUE(options.parse({"--", "city", "-x"}));
    EXPECT_EQ(options.arguments(), (QStringList{"city", "-x"}));
}

} // namespace
