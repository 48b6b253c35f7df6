/*
 * Turns the ringing signals of alarmClock() into a desktop notice: started posts it, stopped
 * withdraws it. The Stop button only stops the ringing; the notice then goes through the stopped
 * signal, as it does when the alarm is silenced elsewhere.
 */
#include "home/ui/AlarmNotice.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "home/AlarmClock.h"
#include "resources/Strings.h"

namespace {
const QString kStopAction = QStringLiteral("stop");
}

AlarmNotice::AlarmNotice(QWidget* window) : m_window(window) {
    AlarmRinging& ringing = alarmClock().ringing();
    connect(&ringing, &AlarmRinging::started, this, &AlarmNotice::show);
    connect(&ringing, &AlarmRinging::stopped, &m_notice, &DesktopNotice::withdraw);
    connect(&m_notice, &DesktopNotice::actionInvoked, this, [](const QString& key) {
        if (key == kStopAction)
            alarmClock().ringing().stop();
    });
}

void AlarmNotice::show(int alarm) {
    // Any number other than 2 takes the time of alarm 1.
    const int hour = alarm == 2 ? settings().alarm_hr2 : settings().alarm_hr;
    const int minute = alarm == 2 ? settings().alarm_min2 : settings().alarm_min;
    m_notice.post(
        loadString(strid::AlarmNoticeSummary).arg(QString::asprintf("%02d:%02d", hour, minute)),
        loadString(strid::AlarmNoticeBody).arg(alarm).arg(CityDisplayName(settings().city1)),
        kStopAction, loadString(strid::AlarmNoticeStop));
    DesktopNotice::requestAttention(m_window);
}
