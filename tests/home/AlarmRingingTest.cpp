/*
 * Takes one alarm through ringing on a pinned clock, with ticks handed to onTimer instead of
 * waiting for real ones. Starting switches on the sound and blink timers and leaves a reschedule
 * due; the sound tick plays, carries out that reschedule and ends the ringing after thirty
 * seconds. Callbacks and the blinked signal leave their traces in the fixture's counters and list,
 * which the tests compare.
 */
#include "home/AlarmRinging.h"
#include "platform/DeviceClock.h"
#include "support/TestEnvironment.h"

#include <QTimeZone>
#include <utility>
#include <vector>

namespace {

class AlarmRingingTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        at(10, 0, 4);
        QObject::connect(&ringer, &AlarmRinging::blinked,
                         [this](int alarm, bool on) { blinks.emplace_back(alarm, on); });
    }
    // Only the time of day varies, so elapsed seconds can be read straight from the arguments.
    static void at(int h, int mi, int s) {
        DeviceClock::pin(QDateTime(QDate(2003, 1, 15), QTime(h, mi, s), QTimeZone("Asia/Taipei")));
    }

    int sounds = 0;
    int reschedules = 0;
    bool alarmEnabled = true;
    std::vector<std::pair<int, bool>> blinks;
    // Declared last because its callbacks use the members above, which are then built before it
    // and destroyed after it.
    AlarmRinging ringer{[this] { ++sounds; },
                        [this] {
                            ++reschedules;
                            return alarmEnabled;
                        }};
};

TEST_F(AlarmRingingTest, StartRingsWithBothTimersAndAsksForTheNextWakeUp) {
    EXPECT_FALSE(ringer.isRinging());
    EXPECT_FALSE(ringer.rescheduleDue());
    ringer.start(2);
    EXPECT_EQ(ringer.ringingAlarm(), 2);
    EXPECT_TRUE(ringer.timerRunning(timer::AlarmSound));
    EXPECT_TRUE(ringer.timerRunning(timer::AlarmBlink));
    EXPECT_EQ(ringer.ringStart().time(), QTime(10, 0, 4));
    EXPECT_TRUE(ringer.rescheduleDue());
    EXPECT_EQ(sounds, 0); // the first sound comes with the first tick
}

// The first tick reports the icon as off, and later ticks alternate from there.
TEST_F(AlarmRingingTest, BlinkTogglesTheRingingAlarmsIcon) {
    ringer.onTimer(timer::AlarmBlink);
    EXPECT_TRUE(blinks.empty()); // nothing rings, nothing blinks
    ringer.start(1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ringer.onTimer(timer::AlarmBlink));
    const std::vector<std::pair<int, bool>> phases = {{1, false}, {1, true}, {1, false}};
    EXPECT_EQ(blinks, phases);
    EXPECT_EQ(sounds, 0);
}

TEST_F(AlarmRingingTest, SoundRepeatsAndStopsAtTheFirstTickThirtySecondsOn) {
    ringer.start(1);
    ringer.onTimer(timer::AlarmSound);
    EXPECT_EQ(reschedules, 1); // the start's reschedule runs at the first tick
    at(10, 0, 33);             // 29 seconds on
    ringer.onTimer(timer::AlarmSound);
    EXPECT_TRUE(ringer.isRinging());
    EXPECT_EQ(sounds, 2);
    // Started at 10:00:04, so this is exactly 30 seconds on. The tick plays first, then stops and
    // reschedules within the same call.
    at(10, 0, 34);
    ringer.onTimer(timer::AlarmSound);
    EXPECT_FALSE(ringer.isRinging());
    EXPECT_EQ(ringer.ringingAlarm(), 0);
    EXPECT_EQ(sounds, 3); // the last tick still sounds
    EXPECT_FALSE(ringer.timerRunning(timer::AlarmSound));
    EXPECT_FALSE(ringer.timerRunning(timer::AlarmBlink));
    EXPECT_EQ(reschedules, 2); // the end of ringing registers the wake-up again
    ringer.onTimer(timer::AlarmSound);
    ringer.onTimer(timer::AlarmBlink);
    EXPECT_EQ(sounds, 3);
    EXPECT_TRUE(blinks.empty());
    EXPECT_EQ(reschedules, 2);
}

// The start and the stop both ask for a reschedule, yet the callback runs once. Its false is
// passed on to the caller, while a call with nothing due returns true.
TEST_F(AlarmRingingTest, StopSilencesAndReschedulesOnce) {
    ringer.start(2);
    ringer.stop();
    EXPECT_FALSE(ringer.isRinging());
    EXPECT_FALSE(ringer.timerRunning(timer::AlarmSound));
    EXPECT_TRUE(ringer.rescheduleDue());
    alarmEnabled = false;
    EXPECT_FALSE(ringer.rescheduleIfDue()); // no alarm left enabled
    EXPECT_TRUE(ringer.rescheduleIfDue());  // nothing due any more
    EXPECT_EQ(reschedules, 1);
    EXPECT_FALSE(ringer.onTimer(1)); // not one of its timers
}

} // namespace
