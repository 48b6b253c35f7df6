#include "platform/TerminationSignals.h"
#include "platform/WidgetUiService.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// A signal that arrives while a box waits for a click ends the box and every later one at
// once, so the program can go on to its end (and save) instead of waiting again.
TEST(TerminationTest, ASignalDuringAModalBoxEndsItAndEveryLaterOne) {
    quitOnTerminationSignals();
    WidgetUiService ui;
    QTimer::singleShot(200, [] { std::raise(SIGTERM); });
    EXPECT_EQ(ui.messageBox(nullptr, "Delete?", "Roamwise", mb::YesNo), id::No);
    EXPECT_EQ(terminationRequested(), 128 + SIGTERM);

    QDialog dialog;
    EXPECT_EQ(ui.execModal(&dialog), QDialog::Rejected);
    EXPECT_EQ(ui.messageBox(nullptr, "Saved?", "Roamwise", mb::OkCancel), id::Cancel);
}

// A new run in the same process (the next test case) starts without the signal: boxes wait
// and event loops run again.
TEST(TerminationTest, TheResetForgetsTheSignal) {
    quitOnTerminationSignals();
    WidgetUiService ui;
    QTimer::singleShot(100, [] { std::raise(SIGTERM); });
    EXPECT_EQ(ui.messageBox(nullptr, "Delete?", "Roamwise", mb::YesNo), id::No);
    ASSERT_EQ(terminationRequested(), 128 + SIGTERM);

    terminationState().reset();
    EXPECT_EQ(terminationRequested(), 0);
    QEventLoop loop;
    bool ran = false;
    QTimer::singleShot(50, [&] {
        ran = true;
        loop.exit(7);
    });
    EXPECT_EQ(loop.exec(), 7);
    EXPECT_TRUE(ran);
}

} // namespace
