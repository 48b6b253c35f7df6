/*
 * Checks that a posted window message and a timer tick both reach an object through its event
 * method. Receiver notes down what arrives, and the tests run the event loop and then compare the
 * notes.
 */
#include "platform/WindowMessage.h"
#include "platform/WindowTimers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

namespace {

struct Receiver : QObject {
    bool event(QEvent* event) override {
        // asMessage gives null unless the event is the message asked for, so timer events fall
        // through to the next check and anything else goes on to QObject.
        if (const WindowMessage* msg = asMessage(event, wm::BmpButtonClick)) {
            got.push_back({msg->message(), static_cast<int>(msg->wParam)});
            return true;
        }
        if (event->type() == QEvent::Timer) {
            ticks.push_back(timers.idOf(static_cast<QTimerEvent*>(event)));
            return true;
        }
        return QObject::event(event);
    }
    std::vector<std::pair<int, int>> got;
    std::vector<int> ticks;
    WindowTimers timers{this};
};

TEST(WindowMessageTest, PostedMessagesArriveLaterWithTheirNumberAndParameters) {
    Receiver receiver;
    postMessage(&receiver, wm::BmpButtonClick, 3);
    EXPECT_TRUE(receiver.got.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver.got.size(), 1u);
    EXPECT_EQ(receiver.got[0], std::make_pair(6024, 3));
}

TEST(WindowMessageTest, TimersAreKnownByTheProgramsIds) {
    Receiver receiver;
    receiver.timers.start(55, 1);
    receiver.timers.start(3, 1);
    receiver.timers.start(3, 1); // restart, not a second timer
    QElapsedTimer clock;
    clock.start();
    // The loop ends as soon as both ids have ticked, or after 200 ms, so a missing tick cannot
    // hang the test.
    while (clock.elapsed() < 200 &&
           (std::count(receiver.ticks.begin(), receiver.ticks.end(), 55) == 0 ||
            std::count(receiver.ticks.begin(), receiver.ticks.end(), 3) == 0))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    receiver.timers.kill(55);
    EXPECT_FALSE(receiver.timers.isRunning(55));
    EXPECT_TRUE(receiver.timers.isRunning(3));
    EXPECT_GT(std::count(receiver.ticks.begin(), receiver.ticks.end(), 55), 0);
    EXPECT_EQ(std::count(receiver.ticks.begin(), receiver.ticks.end(), 0), 0);
}

} // namespace
