/*
 * Feeds argument lists to the command line parser and checks the action, values and messages that
 * come back. The parser either settles on starting the window, printing help or the version, or
 * reporting an error, or it hands a terminal command its arguments unchanged. Tables of cases
 * cover the limits of each option, the two ways of writing a value and the exact wording of
 * mistakes. The last test covers the step from raw bytes to text.
 */
#include "app/CommandLine.h"
#include "platform/DeviceZone.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Puts the program's name in front, as a real argument list has it, so the cases list only what a
// user types. The list is taken by value, so the caller's table stays unchanged.
CommandLine parse(QStringList arguments) {
    arguments.prepend("roamwise");
    return CommandLine::parse(arguments);
}

// Pages run from 0 to 4, so 5 and -1 are refused, and a scale must be a number above 0. An empty
// home is refused in both spellings, even with a command after it. What follows a terminal command
// is not judged here, so "-5" and "-" pass. The start picture's path matches in any letter case,
// while any other plain word must be a known command.
TEST(CommandLineTest, ActionsAndErrors) {
    const struct {
        QStringList arguments;
        Action action;
    } cases[] = {
        {{}, Action::Run},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--bogus"}, Action::Error},
        {{"--scale", "0"}, Action::Error},
        {{"--scale", "two"}, Action::Error},
        {{"--page", "5"}, Action::Error},
        {{"--page", "-1"}, Action::Error},
        {{"--home"}, Action::Error},
        {{"--home", ""}, Action::Error},
        {{"--home=", "clocks"}, Action::Error},
        {{"\\windows\\ir.gif"}, Action::Run},
        {{"\\Windows\\IR.GIF", "--page", "1"}, Action::Run},
        {{"notes.txt"}, Action::Error},
        {{"clocks"}, Action::Terminal},
        {{"--home", "/tmp/x", "city", "Taipei"}, Action::Terminal},
        {{"convert", "m", "cm", "-5", "-", "--category", "="}, Action::Terminal},
        {{"checklist", "--folder", "Packing"}, Action::Terminal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse(c.arguments).action, c.action) << c.arguments.join(' ').toStdString();
}

TEST(CommandLineTest, Values) {
    const CommandLine line =
        parse({"--home", "/data/rw", "--scale", "3", "--page", "4", "--screenshot", "a.png"});
    EXPECT_EQ(line.action, Action::Run);
    EXPECT_EQ(line.home, "/data/rw");
    EXPECT_EQ(line.scale, 3);
    EXPECT_EQ(line.page, 4);
    EXPECT_EQ(line.screenshot, "a.png");
    // -1 stands for no page asked for. It cannot be confused with a typed value, because "--page
    // -1" is an error.
    EXPECT_EQ(parse({}).page, -1);
    EXPECT_FALSE(parse({}).timedStart);
    EXPECT_TRUE(parse({"\\windows\\ir.gif"}).timedStart);
    // The zone version is asked for at run time, so the test does not depend on which database is
    // installed.
    EXPECT_EQ(parse({"--version"}).message,
              "Roamwise V1.7 (b5038)\ntime zones: " + DeviceZone::databaseVersion());
    EXPECT_TRUE(parse({"--help"}).message.startsWith("Usage: roamwise"));
    // Options are named as they were typed, and the help is pointed to.
    EXPECT_EQ(parse({"--bogus"}).message, "unknown option \"--bogus\" (put \"--\" before an "
                                          "argument that begins with \"-\"); see --help.");
    EXPECT_EQ(parse({"-q"}).message, "unknown option \"-q\" (put \"--\" before an argument that "
                                     "begins with \"-\"); see --help.");
    EXPECT_TRUE(parse({"--home"}).message.endsWith("see --help."));
}

// Both spellings must give the same result in every field. The equals form belongs to the
// program's own options; in the second row "--at" comes after the command and is passed on as
// typed.
TEST(CommandLineTest, AValueReadsAlikeAfterASpaceOrAnEqualsSign) {
    const struct {
        QStringList spaced;
        QStringList joined;
    } cases[] = {
        {{"--home", "/data/rw", "--scale", "3", "--page", "4", "--screenshot", "a.png"},
         {"--home=/data/rw", "--scale=3", "--page=4", "--screenshot=a.png"}},
        {{"--home", "/h", "clocks", "--at", "2003-01-15 10:00"},
         {"--home=/h", "clocks", "--at", "2003-01-15 10:00"}},
        {{"\\windows\\ir.gif", "--page", "1"}, {"\\windows\\ir.gif", "--page=1"}},
    };
    for (const auto& c : cases) {
        // Names the row in any failure below, as the comparisons alone would not show which one it
        // was.
        SCOPED_TRACE(c.joined.join(' ').toStdString());
        const CommandLine spaced = parse(c.spaced);
        const CommandLine joined = parse(c.joined);
        // Two failed parses could agree in every field, so the row must first be shown to parse at
        // all.
        EXPECT_NE(spaced.action, Action::Error) << spaced.message.toStdString();
        EXPECT_EQ(spaced.action, joined.action);
        EXPECT_EQ(spaced.home, joined.home);
        EXPECT_EQ(spaced.scale, joined.scale);
        EXPECT_EQ(spaced.page, joined.page);
        EXPECT_EQ(spaced.screenshot, joined.screenshot);
        EXPECT_EQ(spaced.timedStart, joined.timedStart);
        EXPECT_EQ(spaced.terminalArguments, joined.terminalArguments);
    }
}

// The messages are compared whole. An option is never taken as another's value, so in "--page
// --scale 2" it is --page that lacks one. Repeats are found across spellings: "--home /a
// --home=/b" counts as twice, and "--help -h" names the second as it was typed.
TEST(CommandLineTest, OptionMistakesAreRefusedInTheOneWording) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--colour", "clocks"},
         "unknown option \"--colour\" (put \"--\" before an argument that begins with \"-\"); "
         "see --help."},
        {{"--scale"}, "--scale needs a value (--scale N); see --help."},
        {{"--page", "--scale", "2"}, "--page needs a value (--page N); see --help."},
        {{"--version=1"}, "--version takes no value; see --help."},
        {{"--home", "/a", "--home=/b"}, "--home is given twice; see --help."},
        {{"--help", "-h"}, "-h is given twice; see --help."},
    };
    for (const auto& c : cases) {
        const CommandLine line = parse(c.arguments);
        EXPECT_EQ(line.action, Action::Error) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.message, QString::fromUtf8(c.message));
    }
}

// What a newcomer needs from --help alone: both forms, the data folder, the pages, the
// convert command's names, each command's columns, what add-expense makes and export writes,
// and the exit codes.
TEST(CommandLineTest, HelpSaysWhatANewcomerNeeds) {
    const QString help = parse({"--help"}).message;
    // Several of these texts contain a line break or run of spaces, so rewrapping the help can
    // fail this test even when no word has changed.
    for (const char* said :
         {"roamwise [options] COMMAND [ARGUMENT ...]", "by default ~/.local/share/roamwise",
          "0 home clock, 1 world city,\n", "2 converter, 3 checklist and planner, 4 expenses",
          "Temperature", "KEY: digits", "1/x +/- back CE C MC MR M+",
          "city number, name,\n      time, days from here", "expenseId, then the",
          "A CATEGORY or ITEM that is not there yet is made", "Travel Expense Settings",
          "\"My Documents\" of the data folder", "port 8080",
          "a line per request: time, client, method, path, status, bytes", "Exit status: 0 done; 1",
          "2 a mistake in the command line", "128+N ended by signal N"})
        EXPECT_TRUE(help.contains(QLatin1String(said))) << said;
}

TEST(CommandLineTest, HelpAmongACommandsOptionsShowsTheHelp) {
    // In the second list "-h" comes before an unknown option, and the help is shown rather than
    // the error.
    for (const QStringList& arguments :
         {QStringList{"clocks", "--help"}, QStringList{"add-expense", "Tokyo", "-h", "--bogus"}}) {
        const CommandLine line = parse(arguments);
        EXPECT_EQ(line.action, Action::Help) << arguments.join(' ').toStdString();
        EXPECT_TRUE(line.message.startsWith("Usage: roamwise [options]\n"));
        EXPECT_TRUE(line.message.contains("--opt VALUE or --opt=VALUE"));
    }
    // After "--" it is a name.
    EXPECT_EQ(parse({"add-trip", "--", "--help"}).action, Action::Terminal);
}

// An empty variable is treated differently from an unset one: the first is an error when the home
// is needed from it, the second is accepted.
TEST(CommandLineTest, AnEmptyHomeInTheEnvironmentIsRefused) {
    qputenv("ROAMWISE_HOME", "");
    const CommandLine empty = parse({"clocks"});
    EXPECT_EQ(empty.action, Action::Error);
    EXPECT_TRUE(empty.message.contains("ROAMWISE_HOME")) << empty.message.toStdString();
    // --home wins over the environment.
    EXPECT_EQ(parse({"--home", "/h", "clocks"}).action, Action::Terminal);
    // The environment belongs to the whole process, so the variable is removed before later tests
    // can see it. The checks above do not stop the test on failure, so this line is still reached.
    qunsetenv("ROAMWISE_HOME");
    EXPECT_EQ(parse({"clocks"}).action, Action::Terminal);
}

TEST(CommandLineTest, TerminalCommandKeepsItsOwnOptions) {
    // The command's name ends the program's own options: "--home /h" is taken out, and everything
    // from "clocks" on is kept in order, with the quoted time still one argument.
    const CommandLine line = parse({"--home", "/h", "clocks", "--at", "2003-01-15 10:00", "Tokyo"});
    EXPECT_EQ(line.action, Action::Terminal);
    EXPECT_EQ(line.home, "/h");
    EXPECT_EQ(line.terminalArguments, (QStringList{"clocks", "--at", "2003-01-15 10:00", "Tokyo"}));
    // "--" reaches the command, which ends its own options there.
    EXPECT_EQ(parse({"add-trip", "--", "--foo"}).terminalArguments,
              (QStringList{"add-trip", "--", "--foo"}));
}

TEST(CommandLineTest, ArgumentsMustBeUtf8) {
    const char* good[] = {"roamwise", "add-trip", "Z\xC3\xBCrich"};
    // Filled in only on failure, and left empty when the bytes decode.
    QString problem;
    EXPECT_EQ(CommandLine::decode(3, good, problem),
              (QStringList{"roamwise", "add-trip", "Zürich"}));
    EXPECT_TRUE(problem.isEmpty());
    // A lone byte, a cut sequence, an overlong form, a surrogate half.
    for (const char* bad : {"A\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        // The bad text is third in the array but is reported as argument 2, because the program's
        // name counts as 0.
        const char* argv[] = {"roamwise", "add-trip", bad};
        EXPECT_FALSE(CommandLine::decode(3, argv, problem).has_value()) << bad;
        EXPECT_EQ(problem, "argument 2 is not valid UTF-8; see --help.");
    }
}

} // namespace
