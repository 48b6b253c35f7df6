/*
 * Decides from plain values which alarm rings now and which one the device must wake for next.
 * Apart from settingsAlarm, which reads the settings, the results depend on the arguments, so
 * callers supply the time.
 */
#include "home/AlarmSchedule.h"

#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "base/WorldTime.h"

AlarmTime settingsAlarm(int which) {
    if (which == 2)
        return {settings().chkAlarm2, settings().alarm_hr2, settings().alarm_min2};
    return {settings().chkAlarm, settings().alarm_hr, settings().alarm_min};
}

namespace {

bool rings(const AlarmTime& alarm, int shownHour, int shownMinute, int deviceSecond) {
    // Any check but 0 rings here, while chooseWakeUp accepts exactly 1.
    return alarm.check != 0 && shownHour == alarm.hour && shownMinute == alarm.minute &&
           deviceSecond >= 3 && deviceSecond <= 7;
}

} // namespace

int alarmToStart(const AlarmTime& first, const AlarmTime& second, int shownHour, int shownMinute,
                 int deviceSecond) {
    if (rings(first, shownHour, shownMinute, deviceSecond))
        return 1;
    if (rings(second, shownHour, shownMinute, deviceSecond))
        return 2;
    return 0;
}

std::optional<WakeUpChoice> chooseWakeUp(const AlarmTime& first, const AlarmTime& second,
                                         const QDate& today, int hour, int minute) {
    const AlarmTime* alarms[2] = {&first, &second};
    // Minutes since midnight, one ahead. At 07:30 n is 451: an alarm at 07:30 (450) goes to
    // tomorrow, one at 07:31 (451) is still due today. At 23:59 n is 1440, which no time of day
    // reaches.
    const int n = 60 * hour + minute + 1;
    int today_pick = -1;
    int tomorrow_pick = -1;
    for (int i = 0; i < 2; ++i) {
        const AlarmTime& alarm = *alarms[i];
        if (alarm.check != 1)
            continue;
        const int a = 60 * alarm.hour + alarm.minute;
        // Strict comparisons keep alarm 1 on ties.
        if (a >= n) {
            if (today_pick < 0 || a < 60 * alarms[today_pick]->hour + alarms[today_pick]->minute)
                today_pick = i;
        } else if (tomorrow_pick < 0 ||
                   a < 60 * alarms[tomorrow_pick]->hour + alarms[tomorrow_pick]->minute) {
            tomorrow_pick = i;
        }
    }
    const int pick = today_pick >= 0 ? today_pick : tomorrow_pick;
    if (pick < 0)
        return std::nullopt;
    int year = today.year();
    int month = today.month();
    int day = today.day();
    if (today_pick < 0) {
        CTravelUtil().SetFebruaryDays(year);
        // Steps the three variables in place, so 31 December becomes 1 January of the next year.
        stepCalendarDays(year, month, day, 1);
    }
    // pick counts from 0, the alarms from 1.
    return WakeUpChoice{pick + 1, QDate(year, month, day), alarms[pick]->hour,
                        alarms[pick]->minute};
}
