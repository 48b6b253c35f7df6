/*
 * Drives the alarms from a one-second timer that does not depend on a page. Each tick first serves
 * a due wake-up registration, then looks for an alarm to start, then emits ticked(); sound and
 * blinking are left to AlarmRinging.
 */
#include "home/AlarmClock.h"

#include "base/Settings.h"
#include "home/AlarmSchedule.h"
#include "home/ScheduleWakeUp.h"
#include "platform/DeviceZone.h"
#include "platform/SoundService.h"
#include "world/CityClock.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

namespace {
// Becomes null when the application object deletes the clock, so alarmClock() never returns a
// dangling one.
QPointer<AlarmClock> theClock;
}

AlarmClock::AlarmClock(QObject* parent)
    : QObject(parent),
      m_ringing([] { SoundService::play(QStringLiteral("\\windows\\") + settings().alarm); },
                ScheduleWakeUp) {}

void AlarmClock::start() {
    m_ringing.clearReschedule();
    m_timers.start(timer::HomeClock, 1000);
}

bool AlarmClock::onTimer(int id) {
    if (m_ringing.onTimer(id))
        return true;
    // A tap that silences the alarm also kills the ringing timers, so the registration it requests
    // is served by this tick.
    if (!m_ringing.rescheduleIfDue())
        return true;
    if (id != timer::HomeClock)
        return id != 0;
    // Starting again while ringing would reset the start time from which the 30 seconds count.
    if (!m_ringing.isRinging()) {
        // Clock box 1's time, worked out here rather than read off the page: the page may
        // not exist.
        const CityZone zone = CityZoneNow(settings().city1);
        int hour = 0, minute = 0;
        m_util.CityLocalTime(zone.bias, zone.dst, hour, minute);
        const int second = DeviceZone::localNow().time().second();
        const int start = alarmToStart(settingsAlarm(1), settingsAlarm(2), hour, minute, second);
        if (start != 0)
            m_ringing.start(start);
    }
    emit ticked();
    return true;
}

void AlarmClock::timerEvent(QTimerEvent* event) {
    if (!onTimer(m_timers.idOf(event)))
        QObject::timerEvent(event);
}

AlarmClock& alarmClock() {
    if (!theClock)
        theClock = new AlarmClock(QCoreApplication::instance());
    return *theClock;
}

void discardAlarmClock() {
    delete theClock.data();
}
