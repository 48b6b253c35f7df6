#pragma once

// Program-wide values of the world clocks: the device time state. One per program, owned
// here and reached through worldTime().
struct WorldTime {
    int deviceBias = 0;      // device zone's bias, minutes (UTC = local + bias)
    int deviceExtraBias = 0; // standard or daylight bias of the period in force, else 0
    // February follows the year last given to SetFebruaryDays.
    int daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int twelveHourClock = 0; // 1 = times on a 12-hour clock with "am"/"pm"

    // Back to the values a fresh process starts with.
    void reset() { *this = WorldTime(); }
};
WorldTime& worldTime();

// Moves a date by whole days with the month lengths of daysInMonth as they stand (past a
// month's end to day 1 of the next, before day 1 to the last day of the one before).
void stepCalendarDays(int& year, int& month, int& day, int days);
