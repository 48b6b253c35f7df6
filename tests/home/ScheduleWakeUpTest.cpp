/*
 * Checks how ScheduleWakeUp turns the alarm settings into a single timed start, at two depths. In
 * the first fixture the start requests and sounds are recorded, so a test fills settings(), calls
 * ScheduleWakeUp and compares the requested moment with one built by local(). The second fixture
 * installs a SystemdTimedStart working on a fake systemctl, reads the timer file it writes and has
 * systemd-analyze judge it. Settings, device zone and device clock are shared by the whole
 * process, so they are set before ScheduleWakeUp runs and the zone is reset after each test.
 */
#include "home/ScheduleWakeUp.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "home/CityNamed.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceZone.h"
#include "platform/SoundService.h"
#include "platform/TimedStart.h"
#include "support/FakeSystemctl.h"
#include "support/RecordingSound.h"
#include "support/RecordingTimedStart.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

class ScheduleWakeUpTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        settings().UseCCity = 0;
        settings().city1 = cityNamed("Taipei");
        // Both alarms start switched off, so a test that enables one knows the registered time
        // came from it.
        settings().chkAlarm = settings().chkAlarm2 = 0;
    }
    void TearDown() override {
        DeviceZone::pin(QTimeZone());
        FreshDataRoot::TearDown();
    }

    // Reads the device zone at the moment of the call, so a test that pins another zone must do so
    // before building its expected time.
    static QDateTime local(const QDate& date, int hour, int minute) {
        return QDateTime(date, QTime(hour, minute), DeviceZone::zone());
    }

    RecordingTimedStart timedStart;
    RecordingSound sound;
};

// An alarm equal to the current minute counts as already past: 10:00 at 10:00 on 15 January goes
// to 10:00 on the 16th, not to a start that is due at once.
TEST_F(ScheduleWakeUpTest, AlarmOfTheCurrentMinuteIsRegisteredForTomorrow) {
    settings().chkAlarm = 1;
    settings().alarm_hr = 10; // the pinned clock reads 10:00
    settings().alarm_min = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    ASSERT_EQ(timedStart.requests().size(), 1);
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 1, 16), 10, 0));
    EXPECT_TRUE(sound.started().isEmpty());
}

// Osaka is at UTC+9 and Taipei at UTC+8, so 7:00 there is 6:00 on the device. That has passed by
// 10:00, hence the 16th. It also shows the second alarm working while the first is off.
TEST_F(ScheduleWakeUpTest, AlarmTimesAreTimesOfTheFirstCity) {
    settings().city1 = cityNamed("Osaka"); // an hour ahead of the device in Taipei
    settings().chkAlarm2 = 1;
    settings().alarm_hr2 = 7;
    settings().alarm_min2 = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 1, 16), 6, 0));
}

// City and device share a zone here, so 7:30 must come back as 7:30. Using New York's winter
// offset on one side only would move it by an hour.
TEST_F(ScheduleWakeUpTest, DeviceInDaylightTimeGetsItsWallClockTime) {
    DeviceZone::pin(QTimeZone("America/New_York"));
    DeviceClock::pin(QDateTime(QDate(2003, 7, 15), QTime(10, 0), QTimeZone("America/New_York")));
    settings().city1 = cityNamed("New York, NY");
    settings().chkAlarm = 1;
    settings().alarm_hr = 7;
    settings().alarm_min = 30;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(timedStart.registered(), local(QDate(2003, 7, 16), 7, 30));
}

// The result stays true when the start is refused: it does not tell whether registration
// succeeded, and the default sound is what reveals the refusal.
TEST_F(ScheduleWakeUpTest, RefusedStartPlaysTheDefaultSound) {
    timedStart.accept = false;
    settings().chkAlarm = 1;
    settings().alarm_hr = 11;
    settings().alarm_min = 0;
    EXPECT_TRUE(ScheduleWakeUp());
    EXPECT_EQ(sound.started(), QStringList{host(QStringLiteral("\\windows\\default.wav"))});
}

// Switching the last alarm off has to send a cancel request of its own; just returning false would
// leave the earlier start registered.
TEST_F(ScheduleWakeUpTest, NoAlarmEnabledRemovesTheRegisteredStart) {
    settings().chkAlarm = 1;
    settings().alarm_hr = 11;
    ASSERT_TRUE(ScheduleWakeUp());
    settings().chkAlarm = 0;
    EXPECT_FALSE(ScheduleWakeUp());
    ASSERT_EQ(timedStart.requests().size(), 2);
    EXPECT_TRUE(timedStart.requests().last().cancel);
    EXPECT_FALSE(timedStart.registered().isValid());
    EXPECT_TRUE(sound.started().isEmpty());
}

// What the program writes for the system's start, checked by the service manager's own
// verifier, for the days where a date or the zone changes.
class WakeUpUnitFilesTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        settings().UseCCity = 0;
        settings().chkAlarm = 1;
        settings().chkAlarm2 = 0;
        settings().alarm_min = 0;
        // A program path with a space, to be kept one word.
        ASSERT_TRUE(QDir().mkpath(folder.filePath("Program Files")));
        // The verifier checks that the command of a service exists and can be executed, so the
        // path must lead to a real program.
        ASSERT_TRUE(QFile::link("/bin/true", program));
        TimedStart::install(&service);
    }
    void TearDown() override {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // members are destroyed.
        TimedStart::install(nullptr);
        DeviceZone::pin(QTimeZone());
        FreshDataRoot::TearDown();
    }

    // The verifier's complaints, empty when there are none.
    QString verify() {
        QTemporaryDir runtime; // a private runtime folder: no running manager is needed
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess verifier;
        verifier.setProcessEnvironment(env);
        // Warnings go to the error channel and can come with exit code 0; merging the channels
        // makes them part of the returned text.
        verifier.setProcessChannelMode(QProcess::MergedChannels);
        verifier.start("systemd-analyze",
                       {"verify", "--user", service.timerPath(), service.servicePath()});
        if (!verifier.waitForFinished(30000))
            return "systemd-analyze did not run: " + verifier.errorString();
        const QString said = QString::fromUtf8(verifier.readAll());
        return verifier.exitCode() == 0
                   ? said
                   : said + "(exit " + QString::number(verifier.exitCode()) + ")";
    }

    // The order of these members matters: program is built from folder, and service from program
    // and manager.
    QTemporaryDir folder;
    const QString program = folder.filePath("Program Files/roam wise");
    FakeSystemctl manager;
    SystemdTimedStart service{program, QString(), manager.unitFolder(), manager.program()};
    RecordingSound sound;
};

TEST_F(WakeUpUnitFilesTest, TheServiceManagerAcceptsWhatIsWritten) {
    // Expected times are in UTC. For 31 December, 6:00 on 1 January in Taipei is 22:00 UTC the day
    // before; across the spring switch, 7:00 is already at UTC-4 and gives 11:00, where the old
    // offset would give 12:00.
    const struct {
        const char* what;
        const char* zone;
        const char* city;
        QDateTime now;
        int alarmHour;
        const char* onCalendar;
    } cases[] = {
        {"today", "Asia/Taipei", "Taipei", QDateTime(QDate(2003, 1, 15), QTime(10, 0)), 11,
         "2003-01-15 03:00:00 UTC"},
        {"tomorrow", "Asia/Taipei", "Taipei", QDateTime(QDate(2003, 1, 15), QTime(10, 0)), 9,
         "2003-01-16 01:00:00 UTC"},
        {"31 December", "Asia/Taipei", "Taipei", QDateTime(QDate(2003, 12, 31), QTime(23, 0)), 6,
         "2003-12-31 22:00:00 UTC"},
        {"over the spring DST switch", "America/New_York", "New York, NY",
         QDateTime(QDate(2003, 4, 5), QTime(23, 0), QTimeZone("America/New_York")), 7,
         "2003-04-06 11:00:00 UTC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceZone::pin(QTimeZone(c.zone));
        DeviceClock::pin(c.now);
        settings().city1 = cityNamed(c.city);
        settings().alarm_hr = c.alarmHour;
        ASSERT_TRUE(ScheduleWakeUp());
        service.finish(20000);
        EXPECT_TRUE(sound.started().isEmpty()); // accepted
        QFile timer(service.timerPath());
        ASSERT_TRUE(timer.open(QIODevice::ReadOnly));
        EXPECT_TRUE(timer.readAll().contains(QByteArray("OnCalendar=") + c.onCalendar));
        EXPECT_EQ(verify(), QString());
    }
}

} // namespace
