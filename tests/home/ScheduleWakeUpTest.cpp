#include "home/ScheduleWakeUp.h"

#include "home/CityNamed.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceZone.h"
#include "platform/SoundService.h"
#include "platform/TimedStart.h"
#include "settings/Settings.h"
#include "support/RecordingSound.h"
#include "support/RecordingTimedStart.h"
#include "support/TestEnvironment.h"
#include "world/CityTable.h"

#include <QTimeZone>

namespace {

class ScheduleWakeUpTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        settings::UseCCity = 0;
        settings::city1 = cityNamed("Taipei");
        settings::chkAlarm = settings::chkAlarm2 = 0;
    }
    void TearDown() override {
        DeviceZone::pin(QTimeZone());
        FreshDataRoot::TearDown();
    }

    static QDateTime local(const QDate& date, int hour, int minute) {
        return QDateTime(date, QTime(hour, minute), DeviceZone::zone());
    }

    RecordingTimedStart timedStart;
    RecordingSound sound;
};

TEST_F(ScheduleWakeUpTest, AlarmOfTheCurrentMinuteIsRegisteredForTomorrow) {
    settings::chkAlarm = 1;
    settings::alarm_hr = 10; // the pinned clock reads 10:00
    settings::alarm_min = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    ASSERT_EQ(timedStart.requests().size(), 1);
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 1, 16), 10, 0));
    EXPECT_TRUE(sound.started().isEmpty());
}

TEST_F(ScheduleWakeUpTest, AlarmTimesAreTimesOfTheFirstCity) {
    settings::city1 = cityNamed("Osaka"); // an hour ahead of the device in Taipei
    settings::chkAlarm2 = 1;
    settings::alarm_hr2 = 7;
    settings::alarm_min2 = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 1, 16), 6, 0));
}

TEST_F(ScheduleWakeUpTest, DeviceInDaylightTimeGetsItsWallClockTime) {
    DeviceZone::pin(QTimeZone("America/New_York"));
    DeviceClock::pin(QDateTime(QDate(2003, 7, 15), QTime(10, 0), QTimeZone("America/New_York")));
    settings::city1 = cityNamed("New York, NY");
    settings::chkAlarm = 1;
    settings::alarm_hr = 7;
    settings::alarm_min = 30;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 7, 16), 7, 30));
}

TEST_F(ScheduleWakeUpTest, RefusedStartPlaysTheDefaultSound) {
    timedStart.accept = false;
    settings::chkAlarm = 1;
    settings::alarm_hr = 11;
    settings::alarm_min = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(sound.started(), QStringList{host(QStringLiteral("\\windows\\default.wav"))});
}

TEST_F(ScheduleWakeUpTest, NoAlarmEnabledRemovesTheRegisteredStart) {
    settings::chkAlarm = 1;
    settings::alarm_hr = 11;
    ASSERT_TRUE(ScheduleWakeUp());
    settings::chkAlarm = 0;
    EXPECT_FALSE(ScheduleWakeUp());
    ASSERT_EQ(timedStart.requests().size(), 2);
    EXPECT_TRUE(timedStart.requests().last().cancel);
    EXPECT_FALSE(timedStart.registered().isValid());
    EXPECT_TRUE(sound.started().isEmpty());
}

} // namespace
