#pragma once

#include <QDate>
#include <optional>

// The two daily alarms as the home page checks and schedules them.
struct AlarmTime {
    int check = 0; // the chkAlarm / chkAlarm2 setting as stored
    int hour = 0;
    int minute = 0;
};

// Alarm 1 or 2 from the settings (chkAlarm, alarm_hr, alarm_min and the "2" ones), in the
// wall-clock time of the city of clock box 1.
AlarmTime settingsAlarm(int which);

// Which alarm starts ringing now: 1, 2 or 0 for none. An alarm rings when its check is not
// 0, the time shown in clock box 1 is its hour and minute, and the device's second is 3 to
// 7, so that a minute reached outside that window (the page was not running) stays
// silent. Alarm 1 wins when both match. Ask only while no alarm rings.
int alarmToStart(const AlarmTime& first, const AlarmTime& second, int shownHour, int shownMinute,
                 int deviceSecond);

struct WakeUpChoice {
    int alarm = 0; // 1 or 2
    QDate date;
    int hour = 0; // device time
    int minute = 0;
};

// The next timed start for alarms given in device time (check 1 = enabled), from the
// device's local date and time now. Counting starts at the next minute, so an alarm of the
// current minute goes to tomorrow. The soonest alarm still due today wins; when none is,
// the earliest of the day goes to tomorrow, rolling over month and year ends. Alarm 1 wins
// ties. Nothing when neither alarm is enabled.
std::optional<WakeUpChoice> chooseWakeUp(const AlarmTime& first, const AlarmTime& second,
                                         const QDate& today, int hour, int minute);
