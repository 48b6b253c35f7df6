#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

CommandLine parse(QStringList arguments) {
    arguments.prepend("roamwise");
    return CommandLine::parse(arguments);
}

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
    EXPECT_EQ(parse({}).page, -1);
    EXPECT_FALSE(parse({}).timedStart);
    EXPECT_TRUE(parse({"\\windows\\ir.gif"}).timedStart);
    EXPECT_EQ(parse({"--version"}).message, "Roamwise V1.7 (b5038)");
    EXPECT_TRUE(parse({"--help"}).message.startsWith("Usage: roamwise"));
    // Options are named as they were typed, and the help is pointed to.
    EXPECT_EQ(parse({"--bogus"}).message, "Unknown option --bogus; see --help.");
    EXPECT_EQ(parse({"-q"}).message, "Unknown option -q; see --help.");
    EXPECT_TRUE(parse({"--home"}).message.endsWith("See --help."));
}

TEST(CommandLineTest, AnEmptyHomeInTheEnvironmentIsRefused) {
    qputenv("ROAMWISE_HOME", "");
    const CommandLine empty = parse({"clocks"});
    EXPECT_EQ(empty.action, Action::Error);
    EXPECT_TRUE(empty.message.contains("ROAMWISE_HOME")) << empty.message.toStdString();
    // --home wins over the environment.
    EXPECT_EQ(parse({"--home", "/h", "clocks"}).action, Action::Terminal);
    qunsetenv("ROAMWISE_HOME");
    EXPECT_EQ(parse({"clocks"}).action, Action::Terminal);
}

TEST(CommandLineTest, TerminalCommandKeepsItsOwnOptions) {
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
    QString problem;
    EXPECT_EQ(CommandLine::decode(3, good, problem),
              (QStringList{"roamwise", "add-trip", "Zürich"}));
    EXPECT_TRUE(problem.isEmpty());
    // A lone byte, a cut sequence, an overlong form, a surrogate half.
    for (const char* bad : {"A\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        const char* argv[] = {"roamwise", "add-trip", bad};
        EXPECT_FALSE(CommandLine::decode(3, argv, problem).has_value()) << bad;
        EXPECT_EQ(problem, "argument 2 is not valid UTF-8; see --help.");
    }
}

} // namespace
