#pragma once

#include "base/TravelUtil.h"
#include "home/AlarmRinging.h"
#include "platform/WindowTimers.h"

#include <QObject>

// The two alarms while the window is open, whichever page it shows and whether or not the
// home page was ever built: every second it asks whether an alarm starts ringing in the time
// of clock box 1's city, rings it and registers the next wake-up. The home page draws the
// clock on its tick and the blinking icon, and silences the ringing on a tap.
class AlarmClock : public QObject {
    Q_OBJECT
public:
    explicit AlarmClock(QObject* parent = nullptr);

    // Starts the second's tick, as the window's start does; no wake-up is due yet.
    void start();
    bool ticking() const { return m_timers.isRunning(timer::HomeClock); }

    // One tick of timer::HomeClock, timer::AlarmSound or timer::AlarmBlink; false for a timer
    // not its own.
    bool onTimer(int id);

    AlarmRinging& ringing() { return m_ringing; }

signals:
    // The second's tick, after the alarms were checked.
    void ticked();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    CTravelUtil m_util;
    WindowTimers m_timers{this};
    AlarmRinging m_ringing;
};

// The program's one alarm clock, made at the first call, owned by the application object.
AlarmClock& alarmClock();
// Ends it (a test's fresh start); the next call makes a new one.
void discardAlarmClock();
