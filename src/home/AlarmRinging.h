#pragma once

#include "platform/WindowTimers.h"

#include <QDateTime>
#include <QObject>
#include <functional>

// The home page's ringing alarm: the sound every 2 seconds for up to 30 seconds, the icon
// blinking every 300 ms, and the wake-up to be registered again once the alarms or their
// ringing changed. The page starts and silences it and draws the blinking icon.
class AlarmRinging : public QObject {
    Q_OBJECT
public:
    // playSound plays the alarm once; reschedule registers the next wake-up and returns
    // false when no alarm is enabled.
    AlarmRinging(std::function<void()> playSound, std::function<bool()> reschedule,
                 QObject* parent = nullptr);

    // Alarm `which` (1 or 2) rings from the device's time now.
    void start(int which);
    // Ends the ringing (a tap or the 30 seconds); the wake-up is registered again.
    void stop();

    int ringingAlarm() const { return m_alarm; } // 0 none, 1 alarm 1, 2 alarm 2
    bool isRinging() const { return m_alarm != 0; }
    const QDateTime& ringStart() const { return m_ringStart; }
    bool timerRunning(int id) const { return m_timers.isRunning(id); }

    // The wake-up is registered again at the next timer event.
    void requestReschedule() { m_rescheduleDue = true; }
    void clearReschedule() { m_rescheduleDue = false; }
    bool rescheduleDue() const { return m_rescheduleDue; }
    // Registers the wake-up when one is due; false when that found no enabled alarm.
    bool rescheduleIfDue();

    // One tick of timer::AlarmSound or timer::AlarmBlink, followed by a due reschedule; false for
    // any other id.
    bool onTimer(int id);

signals:
    // The ringing alarm's icon is to be drawn in its "on" or "off" phase.
    void blinked(int alarm, bool on);
    // Alarm `alarm` began to ring; the ringing ended (a tap, the 30 seconds).
    void started(int alarm);
    void stopped();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    std::function<void()> m_playSound;
    std::function<bool()> m_reschedule;
    WindowTimers m_timers{this};
    int m_alarm = 0;
    bool m_blinkOn = false;
    bool m_rescheduleDue = false;
    QDateTime m_ringStart;
};
