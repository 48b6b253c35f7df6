/*
 * Tests the clock page and its alarms against a pinned device clock and zone. Typically at() sets
 * the time, redraw() paints it and a hand-fed HomeClock tick lets an alarm start; nothing waits
 * for real seconds to pass. Results are read from pixels of the page's screen, from the global
 * settings and from recorders of sounds, timed starts and dialogs. Notification cases talk to a
 * recorder over a D-Bus daemon started for this process, so their effects arrive through the event
 * loop and are awaited with qWaitFor.
 */
#include "home/ui/RoamView.h"
#include "app/MainFrame.h"
#include "base/Settings.h"
#include "home/AlarmClock.h"
#include "home/CityNamed.h"
#include "home/HomeShared.h"
#include "home/ui/AlarmNotice.h"
#include "pagekit/TextSpot.h"
#include "platform/DesktopNotice.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceZone.h"
#include "platform/SoundService.h"
#include "platform/TimedStart.h"
#include "resources/Bitmaps.h"
#include "support/RecordingSound.h"
#include "support/RecordingTimedStart.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDialog>
#include <QFile>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

// Serves both as the bus name the recorder claims and as the interface of the signals it sends.
const QString kNotifications = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

// A session bus of this process's own, without any service on it, so that no case reaches
// the desktop's and a notification service is there only where a case starts one.
class PrivateSessionBus : public ::testing::Environment {
public:
    void SetUp() override {
        // Holds the configuration file and the daemon's socket, so it has to outlive the daemon;
        // TearDown releases the two in that order.
        m_folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_folder->isValid());
        QFile config(m_folder->filePath(QStringLiteral("session.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // The daemon listens on a socket in the temporary folder. The policy lets every client
        // send, receive and own names; the recorder needs the last of these to claim its service
        // name.
        config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:path=%1</listen>"
                                    "<auth>EXTERNAL</auth><policy context=\"default\">"
                                    "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                                    "<allow own=\"*\"/></policy></busconfig>")
                         .arg(m_folder->filePath(QStringLiteral("bus")))
                         .toUtf8());
        // Closing flushes the text to disk before the daemon reads it.
        config.close();
        m_daemon = std::make_unique<QProcess>();
        // With --nofork the daemon stays the direct child of QProcess, so terminate() reaches it.
        // With --print-address=1 it writes its address to standard output, which is what the next
        // step waits for.
        m_daemon->start(QStringLiteral("dbus-daemon"),
                        {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                         QStringLiteral("--config-file=") + config.fileName()});
        ASSERT_TRUE(m_daemon->waitForReadyRead(10000)) << "dbus-daemon did not start";
        // Must come before the first use of sessionBus(), since Qt opens that connection once and
        // keeps it. trimmed() removes the line end after the printed address.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_daemon->readLine().trimmed());
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << QDBusConnection::sessionBus().lastError().message().toStdString();
    }
    void TearDown() override {
        m_daemon->terminate();
        // The daemon gets time to end by itself; destroying a QProcess that is still running would
        // kill it.
        m_daemon->waitForFinished();
        m_daemon.reset();
        m_folder.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_daemon;
};
::testing::Environment* const privateBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// A notification service on the private bus that records what it is asked and presses a
// notice's button as a user would.
class RecordingNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The parts of a Notify call that the cases compare; the other arguments are dropped.
    struct Notice {
        QString application, summary, body;
        QStringList actions;
        uchar urgency = 0;
    };
    // Uses a named connection of its own, separate from sessionBus(), so calls from the tested
    // code really pass through the daemon as they would between two programs.
    RecordingNotifications()
        : m_bus(QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                              QStringLiteral("notifications"))) {
        // The object is registered before the name is claimed, so a caller that finds the service
        // also finds its object.
        EXPECT_TRUE(
            m_bus.registerObject(kNotificationsPath, this, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(m_bus.registerService(kNotifications));
    }
    ~RecordingNotifications() override {
        m_bus.unregisterService(kNotifications);
        m_bus.unregisterObject(kNotificationsPath);
        // Gives up the connection's name, so that the next case's recorder opens a new connection
        // instead of getting this one again.
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
    }
    // Sends the signal without checking that the id or key belongs to a recorded notice, which
    // lets a case press stale or unknown buttons.
    void press(uint id, const QString& key) {
        QDBusMessage signal = QDBusMessage::createSignal(kNotificationsPath, kNotifications,
                                                         QStringLiteral("ActionInvoked"));
        signal << id << key;
        m_bus.send(signal);
    }

    QList<Notice> notices;
    QList<uint> closed;

public slots:
    // Exported as a D-Bus method under this very name and signature, so changing either would stop
    // calls from reaching it. The id returned is the number of notices so far: the first gets 1,
    // the second 2, and never 0.
    uint Notify(const QString& application, uint, const QString&, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int) {
        // A missing urgency hint is recorded as 0.
        notices.append({application, summary, body, actions,
                        hints.value(QStringLiteral("urgency")).value<uchar>()});
        return uint(notices.size());
    }
    // Only records the id; no closing signal is sent back to the caller.
    void CloseNotification(uint id) { closed.append(id); }
    // Announces actions, so a client that asks first learns that buttons are supported.
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }

private:
    QDBusConnection m_bus;
};

// Puts the page in a known state: Taipei in box 1, London in box 2, both alarms off and a 24-hour
// clock. Since the device zone is Taipei too, an hour set for an alarm in box 1's city equals the
// pinned device hour until a case changes that city.
class RoamViewTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        DeviceZone::pin(QTimeZone("Asia/Taipei"));
        // Second 30 lies outside the few seconds in which an alarm set for 10:00 may start.
        at(2003, 1, 15, 10, 0, 30);
        view = std::make_unique<CRoamView>();
        // The fixed click points and pixel regions in the cases rely on this size.
        view->resize(CMainFrame::kWidth, 248);
        view->OnInitialUpdate();
        settings().city1 = cityNamed("Taipei");
        settings().city2 = cityNamed("London");
        settings().chkAlarm = settings().chkAlarm2 = 0;
        settings().alarm = "alarm4.wav";
        worldTime().twelveHourClock = 0;
        view->show();
    }
    void TearDown() override {
        // Cases install a requester that captures their local list by reference. The list is gone
        // once the case's body ends, so the requester must not be called after that.
        DesktopNotice::setAttentionRequester(nullptr);
        settings().zoneRules = 1;
        view.reset();
        DeviceZone::pin(QTimeZone());
        FreshDataRoot::TearDown();
    }
    // Takes the time as Taipei wall-clock time, whichever city a case looks at.
    static void at(int y, int mo, int d, int h, int mi, int s) {
        DeviceClock::pin(QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone("Asia/Taipei")));
    }
    void redraw() {
        // Set on each call, so pixel checks do not depend on what was painted earlier.
        homeShared().fullRedraw = 1;
        view->RefreshClocks();
    }
    // Takes logical page coordinates and scales them to the pixels of the screen image. With a
    // ratio of 2, the region (18, 48, 26, 26) is copied from (36, 96, 52, 52).
    QImage region(int x, int y, int w, int h) const {
        const qreal r = view->screen().devicePixelRatio();
        return view->screen().copy(QRect(x * r, y * r, w * r, h * r));
    }
    // Comparing two QImages also compares their formats, so the bitmap is converted before it is
    // held against a copied region.
    static QImage bitmap(int id) {
        return loadBitmap(id).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The bitmaps run from 1 to 9 with 0 last: digit 1 is 184, digit 9 is 192 and digit 0 is 193.
    static int largeDigit(int d) { return d == 0 ? 193 : 183 + d; }
    // Sets alarm `which` to 10:00 and lets the clock tick at 10:00:04, when it starts.
    void ringAtTen(int which) {
        (which == 1 ? settings().chkAlarm : settings().chkAlarm2) = 1;
        (which == 1 ? settings().alarm_hr : settings().alarm_hr2) = 10;
        (which == 1 ? settings().alarm_min : settings().alarm_min2) = 0;
        // Second 4 falls inside the span from 3 to 7 in which an alarm can start.
        at(2003, 1, 15, 10, 0, 4);
        redraw();
        view->OnTimer(timer::HomeClock);
    }
    // One strongly blue pixel is enough. The limits on red and green keep out white and light
    // grey, whose blue part is just as high.
    bool hasBlue(int x, int y, int w, int h) const {
        const QImage image = region(x, y, w, h);
        for (int py = 0; py < image.height(); ++py)
            for (int px = 0; px < image.width(); ++px) {
                const QColor c = image.pixelColor(px, py);
                if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
                    return true;
            }
        return false;
    }

    // The recorders are declared before the view, so they are destroyed after it and the page can
    // still reach them while it goes away.
    ScriptedUiService ui;
    RecordingSound sound;
    RecordingTimedStart starts;
    std::unique_ptr<CRoamView> view;
};

TEST_F(RoamViewTest, TwelveHourClockDrawsHoursPastNoonAsPm) {
    // Only hours above 12 are reduced and marked pm here: 13:05 becomes 01:05. Both 12:30 and
    // 00:10 keep their digits and share the other mark, as the comparisons after the loop require.
    const struct {
        int hour, minute;
        int digits[4];
    } cases[] = {{13, 5, {0, 1, 0, 5}}, {12, 30, {1, 2, 3, 0}}, {0, 10, {0, 0, 1, 0}}};
    worldTime().twelveHourClock = 1;
    QImage amPm[3];
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        at(2003, 1, 15, c.hour, c.minute, 30);
        redraw();
        // Left edges of the four digits; the wider step from 48 to 88 parts the hours from the
        // minutes.
        const int xs[4] = {18, 48, 88, 118};
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(region(xs[d], 48, 26, 26), bitmap(largeDigit(c.digits[d])))
                << c.hour << ":" << c.minute << " digit " << d;
        // Kept for each case because the marks are compared with one another, not with a stored
        // picture.
        amPm[i] = region(146, 65, 14, 11);
        EXPECT_TRUE(hasBlue(146, 65, 14, 11)) << "am/pm in blue";
    }
    EXPECT_NE(amPm[0], amPm[1]); // "pm" against "am"
    EXPECT_EQ(amPm[1], amPm[2]); // both "am"

    // The device's format (24 hours in the C locale) takes over when the page is active again.
    at(2003, 1, 15, 13, 5, 30);
    view->OnActivateView();
    EXPECT_EQ(worldTime().twelveHourClock, 0);
    EXPECT_EQ(region(18, 48, 26, 26), bitmap(largeDigit(1)));
    EXPECT_EQ(region(48, 48, 26, 26), bitmap(largeDigit(3)));
    EXPECT_FALSE(hasBlue(146, 65, 14, 11));
}

// On a 12-hour clock the small boxes' "am"/"pm" (blue) and weekday (black) stand apart by
// at least a blank's width, before and after noon.
TEST_F(RoamViewTest, TwelveHourClockKeepsASpaceBetweenAmPmAndTheWeekday) {
    worldTime().twelveHourClock = 1;
    for (const int hour : {10, 15}) {
        at(2003, 1, 15, hour, 0, 30);
        redraw();
        for (int k = 2; k <= 5; ++k) {
            const QImage strip = region(boxX[k] + 60, boxY[k] + 31, 52, 17);
            // The strip is measured in device pixels; this ratio turns the gap back into logical
            // ones.
            const qreal r = view->screen().devicePixelRatio();
            // -1 means not found yet, which the assertions after the scan rely on.
            int lastBlue = -1;
            int firstBlackAfter = -1;
            // Scans column by column from the left, so the first black pixel met after a blue one
            // is also the nearest to it.
            for (int x = 0; x < strip.width(); ++x)
                for (int y = 0; y < strip.height(); ++y) {
                    const QColor c = strip.pixelColor(x, y);
                    const bool blue = c.blue() > 200 && c.red() < 120 && c.green() < 120;
                    // Blue has to be excluded by name: pure blue has a grey value of only 39 and
                    // would otherwise count as black.
                    const bool black = qGray(c.rgb()) < 110 && !blue;
                    if (blue)
                        lastBlue = x;
                    else if (black && lastBlue >= 0 && firstBlackAfter < 0)
                        firstBlackAfter = x;
                }
            SCOPED_TRACE(testing::Message() << "box " << k << " at " << hour);
            ASSERT_GE(lastBlue, 0);
            // Also fails when the two texts overlap, because lastBlue keeps growing while
            // firstBlackAfter stays at the first hit.
            ASSERT_GT(firstBlackAfter, lastBlue);
            // Counts the blank columns between the two. Blue ending at column 20 and black
            // starting at 24 leave 3, which is 3.0 at ratio 1 but only 1.5, too little, at ratio
            // 2.
            EXPECT_GE((firstBlackAfter - lastBlue - 1) / r, 2.0);
        }
    }
}

// New York on 15 March 2026 keeps daylight time under today's rules, not under the table's.
TEST_F(RoamViewTest, DaylightMarkerFollowsTheZoneRules) {
    settings().city2 = cityNamed("New York, NY");
    // 16:00 in Taipei is 04:00 on the same Sunday in New York, one week after daylight time began
    // there on 8 March.
    at(2026, 3, 15, 16, 0, 30);
    redraw();
    EXPECT_TRUE(hasBlue(boxX[2] + 83, boxY[2] + 18, 10, 13));
    // The pinned time stays as it is, so the rules alone decide whether the marker is drawn.
    settings().zoneRules = 0;
    redraw();
    EXPECT_FALSE(hasBlue(boxX[2] + 83, boxY[2] + 18, 10, 13));
}

TEST_F(RoamViewTest, DaylightMarkerIsBlueOnlyInSummer) {
    // Box 2 shows London: its marker is at (boxX + 83, boxY + 18).
    at(2003, 7, 15, 10, 0, 30);
    redraw();
    EXPECT_TRUE(hasBlue(boxX[2] + 83, boxY[2] + 18, 10, 13));
    EXPECT_FALSE(hasBlue(147, 52, 10, 13)); // Taipei keeps no daylight time
    // Going back to winter on the same page also shows that a redraw wipes a marker drawn before.
    at(2003, 1, 15, 10, 0, 30);
    redraw();
    EXPECT_FALSE(hasBlue(boxX[2] + 83, boxY[2] + 18, 10, 13));
}

TEST_F(RoamViewTest, AlarmRingsOnlyInSecondsThreeToSevenOfItsMinute) {
    settings().chkAlarm = 1;
    settings().alarm_hr = 10;
    settings().alarm_min = 0;
    // Both edges of the span, each with the second just outside it.
    for (int second : {2, 3, 7, 8}) {
        // Ringing left from the step before would hide the result of this one: the alarm started
        // at second 7 would still be ringing at 8.
        if (view->ringing().isRinging())
            QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(120, 230)); // silenced
        at(2003, 1, 15, 10, 0, second);
        redraw();
        view->OnTimer(timer::HomeClock);
        EXPECT_EQ(view->ringing().ringingAlarm(), second >= 3 && second <= 7 ? 1 : 0)
            << "second " << second;
    }
}

TEST_F(RoamViewTest, RingingSoundsEveryTickUntilThirtySecondsOrATap) {
    ringAtTen(2);
    ASSERT_EQ(view->ringing().ringingAlarm(), 2);
    EXPECT_TRUE(view->ringing().isRinging());

    view->OnTimer(timer::AlarmSound);
    ASSERT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(sound.started()[0].endsWith("/Windows/alarm4.wav"));
    // The start of ringing asked for the next wake-up: tomorrow, since this minute is over.
    ASSERT_FALSE(starts.requests().isEmpty());
    EXPECT_EQ(starts.registered().toTimeZone(QTimeZone("Asia/Taipei")),
              QDateTime(QDate(2003, 1, 16), QTime(10, 0), QTimeZone("Asia/Taipei")));

    // 31 seconds after the start at 10:00:04, so this sound tick is the one that ends the ringing.
    at(2003, 1, 15, 10, 0, 35);
    view->OnTimer(timer::AlarmSound);
    EXPECT_FALSE(view->ringing().isRinging());
    EXPECT_EQ(view->ringing().ringingAlarm(), 0);
    EXPECT_EQ(sound.started().size(), 2); // the last tick still plays

    // Ringing again; a tap on a name row only silences it.
    at(2003, 1, 16, 10, 0, 5);
    redraw();
    view->OnTimer(timer::HomeClock);
    ASSERT_EQ(view->ringing().ringingAlarm(), 2);
    // On a quiet page this very point opens box 2's combo box; while an alarm rings the tap is
    // used up by silencing it.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 112));
    EXPECT_EQ(view->ringing().ringingAlarm(), 0);
    EXPECT_FALSE(view->ringing().isRinging());
    EXPECT_FALSE(view->cityCombo()->isVisible());
}

TEST_F(RoamViewTest, EachClockReadsItsCityTimeDayAndDaylightMark) {
    settings().city2 = cityNamed("New York, NY");
    at(2026, 3, 15, 16, 0, 30);
    redraw();
    // The first 15 characters end just before the date. The rest is only searched for the year, so
    // its exact format is left open.
    EXPECT_EQ(view->clockSpot(1)->text().left(15), "Taipei, 16:00, ");
    EXPECT_TRUE(view->clockSpot(1)->text().contains("2026"))
        << view->clockSpot(1)->text().toStdString();
    EXPECT_FALSE(view->clockSpot(1)->text().contains("daylight"));
    EXPECT_EQ(view->clockSpot(2)->text(), "New York, NY, 04:00, Sun, daylight saving time");
    // The expected text is built from the settings because the fixture switches both alarms off
    // without setting their times.
    EXPECT_EQ(
        view->alarmSpot()->text(),
        "Alarm1 " + QString::asprintf("%02d:%02d", settings().alarm_hr, settings().alarm_min) +
            " off, Alarm2 " +
            QString::asprintf("%02d:%02d", settings().alarm_hr2, settings().alarm_min2) + " off");
}

TEST_F(RoamViewTest, TheKeyboardChoosesACityAndOpensTheAlarms) {
    QTest::keyClick(view->clockSpot(2), Qt::Key_Space);
    QComboBox* combo = view->cityCombo();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "London");
    // An open popup would take the keyboard, so it is closed before the next key is sent.
    combo->hidePopup();
    // The answer has to be in place beforehand: the dialog is modal, so keyClick returns only
    // after it has closed.
    ui.answerModal([](QDialog* dialog) { dialog->reject(); });
    QTest::keyClick(view->alarmSpot(), Qt::Key_Space);
    EXPECT_EQ(ui.modalClasses(), QStringList{"CAlarmDialog"});
}

TEST_F(RoamViewTest, ARingingAlarmIsAnAlertUntilEscapeStopsIt) {
    EXPECT_FALSE(view->ringingSpot()->isVisible());
    ringAtTen(1);
    ASSERT_TRUE(view->ringing().isRinging());
    EXPECT_TRUE(view->ringingSpot()->isVisible());
    EXPECT_TRUE(view->ringingSpot()->text().startsWith("Alarm1 ringing, 10:00"));
    // The key goes to a clock's spot, not to the ringing one, so Escape has to work from elsewhere
    // on the page and must not open that clock's combo box.
    QTest::keyClick(view->clockSpot(1), Qt::Key_Escape);
    EXPECT_FALSE(view->ringing().isRinging());
    EXPECT_FALSE(view->ringingSpot()->isVisible());
    EXPECT_FALSE(view->cityCombo()->isVisible());
}

TEST_F(RoamViewTest, TappingANameRowEditsThatBoxsCity) {
    const int london = settings().city2;
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 112));
    QComboBox* combo = view->cityCombo();
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(5, 106));
    EXPECT_EQ(combo->currentText(), "London");
    QTest::keyClick(combo, Qt::Key_Down);
    // Compared by name, since a position in the sorted combo box is not an index into the city
    // table.
    EXPECT_EQ(CityDisplayName(settings().city2), combo->itemText(combo->currentIndex()));
    EXPECT_NE(settings().city2, london);
    EXPECT_EQ(CityDisplayName(settings().city2), "Londonderry");
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(settings().city1, cityNamed("Taipei"));

    // A tap outside every region puts the combo box away.
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(150, 165)); // box 4's name row
    ASSERT_TRUE(combo->isVisible());
    // Over box 4's name row, widened into the free width for the longest name, within the
    // page.
    EXPECT_EQ(combo->geometry().top(), 158);
    // The name row starts at 124 and is 102 wide. The combo box may begin further left but must
    // reach at least 225 on the right and stay 5 pixels within the page.
    EXPECT_LE(combo->geometry().left(), 124);
    EXPECT_GE(combo->geometry().right(), 124 + 102 - 1);
    EXPECT_LE(combo->geometry().right(), view->width() - 5);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(120, 230));
    EXPECT_FALSE(combo->isVisible());
}

TEST_F(RoamViewTest, ChineseNamesFillTheComboOnceTheLanguageChanged) {
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 112)); // filled in English
    EXPECT_EQ(view->cityCombo()->currentText(), "London");
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(120, 230));
    settings().UseCCity = 1;
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 112));
    // Put back before the checks; the combo box keeps the names it was filled with at the tap.
    settings().UseCCity = 0;
    EXPECT_EQ(view->cityCombo()->currentText(), "倫敦");
    EXPECT_EQ(homeShared().comboLanguage, 2); // the Chinese names
}

TEST_F(RoamViewTest, ANewCityForBoxOneSchedulesTheWakeUpAtTheNextTick) {
    settings().chkAlarm = 1;
    settings().alarm_hr = 7;
    settings().alarm_min = 0;
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(40, 15));
    QComboBox* combo = view->cityCombo();
    ASSERT_TRUE(combo->isVisible());
    combo->setCurrentIndex(combo->findText("Tokyo"));
    // setCurrentIndex() does not send activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(CityDisplayName(settings().city1), "Tokyo");
    // The choice only marks the wake-up as due; registering it is left to the next HomeClock tick.
    EXPECT_TRUE(view->ringing().rescheduleDue());
    view->OnTimer(timer::HomeClock);
    // 07:00 in Tokyo is 06:00 on the device in Taipei; 10:00 has passed, so tomorrow.
    EXPECT_EQ(starts.registered().toTimeZone(QTimeZone("Asia/Taipei")),
              QDateTime(QDate(2003, 1, 16), QTime(6, 0), QTimeZone("Asia/Taipei")));
}

TEST_F(RoamViewTest, RingingIconBlinksAndATapOnTheAlarmAreaOnlySilences) {
    ringAtTen(1);
    ASSERT_EQ(view->ringing().ringingAlarm(), 1);
    QImage phases[2];
    // Two blink ticks show both phases. Either may come first, so the check below accepts both
    // orders.
    for (QImage& phase : phases) {
        view->OnTimer(timer::AlarmBlink);
        phase = region(168, 31, 25, 24);
    }
    const QImage on = bitmap(179), off = bitmap(202);
    EXPECT_TRUE((phases[0] == on && phases[1] == off) || (phases[0] == off && phases[1] == on));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(view->ringing().ringingAlarm(), 0);
    EXPECT_TRUE(ui.modalClasses().isEmpty()); // no alarm dialog
    EXPECT_EQ(region(168, 31, 25, 24), on);   // the enabled icon again
}

// A ringing alarm is seen from another page or window: a desktop notification with its
// time and a Stop button that silences it as a tap does, and a request for the user's eye.
TEST_F(RoamViewTest, ARingingAlarmIsANotificationWhoseStopSilencesIt) {
    // Built before any notification service exists, so the service has to be found when the alarm
    // is posted.
    const AlarmNotice alarmNotice(view.get());
    RecordingNotifications service;
    QList<QWidget*> attention;
    DesktopNotice::setAttentionRequester([&](QWidget* window) { attention.append(window); });
    settings().alarm_min2 = 0;
    ringAtTen(2);
    // The call crosses the bus and is handled only while the event loop runs, which qWaitFor does
    // for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.notices.size() == 1; }, 5000));
    const RecordingNotifications::Notice& notice = service.notices[0];
    EXPECT_EQ(notice.application, QStringLiteral("Roamwise"));
    EXPECT_EQ(notice.summary, QStringLiteral("Alarm at 10:00"));
    EXPECT_EQ(notice.body, QStringLiteral("Alarm2 is ringing (Taipei time)."));
    // D-Bus actions are a flat list of pairs, a key followed by its label. The key is what comes
    // back when the button is pressed.
    EXPECT_EQ(notice.actions, QStringList({"stop", "Stop"}));
    EXPECT_EQ(notice.urgency, 2); // stays until answered
    EXPECT_EQ(attention, QList<QWidget*>({view.get()}));

    // Leaves the icon in the middle of blinking, so the picture check after the stop proves that
    // it is restored.
    view->OnTimer(timer::AlarmBlink); // the ringing icon is drawn in a phase
    // The start of the ringing has already made a request, so only a count above this one shows a
    // new registration.
    const qsizetype asked = starts.requests().size();
    service.press(1, QStringLiteral("stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->ringing().isRinging(); }, 5000));
    EXPECT_FALSE(view->ringing().timerRunning(timer::AlarmSound));
    // Alarm 2's icon sits 27 pixels below alarm 1's, which is at 31.
    EXPECT_EQ(region(168, 58, 25, 24), bitmap(179)); // the enabled icon again, as after a tap
    view->OnTimer(timer::HomeClock);
    EXPECT_GT(starts.requests().size(), asked); // the wake-up registered again
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.closed.isEmpty(); }, 5000));
    EXPECT_EQ(service.closed, QList<uint>({1}));

    // Another notice's button, or one the alarm has no use for, changes nothing.
    at(2003, 1, 16, 10, 0, 5);
    redraw();
    view->OnTimer(timer::HomeClock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.notices.size() == 2; }, 5000));
    // Notice 1 belongs to the ringing that is over, and the key sent for notice 2 is not its Stop
    // key.
    service.press(1, QStringLiteral("stop"));
    service.press(2, QStringLiteral("default"));
    // Nothing can be awaited when nothing should happen, so both signals simply get time to
    // arrive.
    QTest::qWait(100);
    EXPECT_TRUE(view->ringing().isRinging());
}

// The notice belongs to the window, not to the clock page: an alarm that rings while another
// page is shown, the clock page never built, is seen and stopped from the notice all the same.
TEST_F(RoamViewTest, TheNoticeNeedsNoClockPage) {
    // The page goes first, so what follows can rest only on the shared alarm clock and a plain
    // window.
    view.reset();
    RecordingNotifications service;
    QWidget window;
    QList<QWidget*> attention;
    DesktopNotice::setAttentionRequester([&](QWidget* asked) { attention.append(asked); });
    const AlarmNotice alarmNotice(&window);
    settings().alarm_hr = 7;
    settings().alarm_min = 45;
    // Started directly on the shared clock, since without the page there is no tick to start it;
    // the notice takes its time from the settings above.
    alarmClock().ringing().start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.notices.size() == 1; }, 5000));
    EXPECT_EQ(service.notices[0].summary, QStringLiteral("Alarm at 07:45"));
    EXPECT_EQ(attention, QList<QWidget*>({&window}));
    service.press(1, QStringLiteral("stop"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alarmClock().ringing().isRinging(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.closed.size() == 1; }, 5000));
}

// The notice goes when the ringing ends without it: a tap, or the 30 seconds.
TEST_F(RoamViewTest, TheNotificationGoesWithTheRinging) {
    const AlarmNotice alarmNotice(view.get());
    RecordingNotifications service;
    ringAtTen(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.notices.size() == 1; }, 5000));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(20, 112));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.closed.size() == 1; }, 5000));

    at(2003, 1, 16, 10, 0, 5);
    redraw();
    view->OnTimer(timer::HomeClock);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.notices.size() == 2; }, 5000));
    // 31 seconds after the start at 10:00:05, past the limit of 30, so this sound tick ends the
    // ringing.
    at(2003, 1, 16, 10, 0, 36);
    view->OnTimer(timer::AlarmSound);
    EXPECT_FALSE(view->ringing().isRinging());
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.closed.size() == 2; }, 5000));
    // Each notice is closed exactly once, in the order in which the alarms rang.
    EXPECT_EQ(service.closed, QList<uint>({1, 2}));
}

// Without a notification service the alarm rings, sounds and is silenced as it always was.
TEST_F(RoamViewTest, WithoutANotificationServiceTheAlarmRingsAsBefore) {
    const AlarmNotice alarmNotice(view.get());
    ringAtTen(1);
    ASSERT_TRUE(view->ringing().isRinging());
    QTest::qWait(50); // the unanswered post comes back as an error
    view->OnTimer(timer::AlarmSound);
    EXPECT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(view->ringing().isRinging());
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_FALSE(view->ringing().isRinging());
    EXPECT_TRUE(ui.modalClasses().isEmpty());
}

TEST_F(RoamViewTest, AlarmAreaOpensTheAlarmDialogAndSchedulesTheWakeUp) {
    // 06:00 has already passed at the pinned 10:00:30, so the wake-up expected below falls on the
    // next day.
    settings().chkAlarm = 1;
    settings().alarm_hr = 6;
    settings().alarm_min = 0;
    QString caption;
    ui.answerModal([&](QDialog* dialog) {
        caption = dialog->windowTitle();
        // Even a dismissed dialog leads to a new registration at the next tick.
        dialog->reject();
    });
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_EQ(caption, "Alarm");
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_TRUE(starts.requests().isEmpty()); // asked for at the next tick
    view->OnTimer(timer::HomeClock);
    ASSERT_EQ(starts.requests().size(), 1);
    EXPECT_EQ(starts.registered().toTimeZone(QTimeZone("Asia/Taipei")),
              QDateTime(QDate(2003, 1, 16), QTime(6, 0), QTimeZone("Asia/Taipei")));
}

// Paint events of a widget, recorded as the regions they repaint.
class PaintRegions : public QObject {
public:
    QList<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent*>(event)->region());
        // Returning false passes the event on, so the widget still paints as usual while it is
        // being recorded.
        return false;
    }
};

// A region of many rectangles sends the copy to the screen down the painter's slow path,
// which starts helper threads once a minute.
TEST_F(RoamViewTest, FullRedrawRepaintsOneRectangle) {
    // Paints still waiting from the fixture's show() are handled before the filter goes in, so
    // they are not recorded.
    QCoreApplication::processEvents();
    PaintRegions paints;
    view->installEventFilter(&paints);
    // The minute changes from the fixture's 10:00 to 10:01, which makes the tick repaint the page.
    at(2003, 1, 15, 10, 1, 0);
    view->OnTimer(timer::HomeClock);
    QCoreApplication::processEvents();
    ASSERT_FALSE(paints.regions.isEmpty());
    for (const QRegion& region : paints.regions)
        EXPECT_EQ(region.rectCount(), 1) << region.boundingRect().width() << " wide";
    // The page is 248 high, so a first repaint taller than 150 shows that the full redraw took
    // place and not just a small update.
    EXPECT_GT(paints.regions.first().boundingRect().height(), 150);
}

} // namespace

#include "RoamViewTest.moc"
