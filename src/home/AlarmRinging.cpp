/*
 * Holds the state of one ringing alarm and its two timers. start and stop mark the wake-up as due
 * instead of registering it themselves; the next timer event does that through rescheduleIfDue.
 */
#include "home/AlarmRinging.h"

#include "platform/DeviceZone.h"

#include <QTimerEvent>
#include <utility>

AlarmRinging::AlarmRinging(std::function<void()> playSound, std::function<bool()> reschedule,
                           QObject* parent)
    : QObject(parent), m_playSound(std::move(playSound)), m_reschedule(std::move(reschedule)) {}

void AlarmRinging::start(int which) {
    m_alarm = which;
    // Nothing sounds yet; the first sound comes with the first tick, 2 seconds later.
    m_timers.start(timer::AlarmSound, 2000);
    m_ringStart = DeviceZone::localNow();
    m_timers.start(timer::AlarmBlink, 300);
    m_rescheduleDue = true;
    emit started(which);
}

void AlarmRinging::stop() {
    // Noted before m_alarm is cleared, so that a stop without ringing emits no signal.
    const bool wasRinging = isRinging();
    m_rescheduleDue = true;
    m_alarm = 0;
    m_timers.kill(timer::AlarmSound);
    m_timers.kill(timer::AlarmBlink);
    if (wasRinging)
        emit stopped();
}

bool AlarmRinging::rescheduleIfDue() {
    if (!m_rescheduleDue)
        return true;
    // Cleared before the call, so one request leads to one attempt, even when it returns false.
    m_rescheduleDue = false;
    return m_reschedule();
}

bool AlarmRinging::onTimer(int id) {
    if (id != timer::AlarmSound && id != timer::AlarmBlink)
        return false;
    // The blink phase carries over from one ringing to the next, as it always did.
    if (id == timer::AlarmBlink && isRinging()) {
        emit blinked(m_alarm, m_blinkOn);
        m_blinkOn = !m_blinkOn;
    }
    if (id == timer::AlarmSound && isRinging()) {
        if (m_ringStart.secsTo(DeviceZone::localNow()) >= 30)
            stop();
        m_playSound(); // the last tick still sounds
    }
    rescheduleIfDue();
    return true;
}

void AlarmRinging::timerEvent(QTimerEvent* event) {
    if (!onTimer(m_timers.idOf(event)))
        QObject::timerEvent(event);
}
