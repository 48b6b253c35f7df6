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
    EXPECT_TRUE(parse({"--bogus"}).message.contains("bogus"));
}

TEST(CommandLineTest, TerminalCommandKeepsItsOwnOptions) {
    const CommandLine line = parse({"--home", "/h", "clocks", "--at", "2003-01-15 10:00", "Tokyo"});
    EXPECT_EQ(line.action, Action::Terminal);
    EXPECT_EQ(line.home, "/h");
    EXPECT_EQ(line.terminalArguments, (QStringList{"clocks", "--at", "2003-01-15 10:00", "Tokyo"}));
}

} // namespace
