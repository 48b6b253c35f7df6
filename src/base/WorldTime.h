#pragma once

// Program-wide values of the world clocks.
extern int deviceBias;      // device zone's bias, minutes (UTC = local + bias)
extern int deviceExtraBias; // standard or daylight bias of the period in force, else 0
extern int daysInMonth[12]; // February follows the year last given to SetFebruaryDays
extern int twelveHourClock; // 1 = times on a 12-hour clock with "am"/"pm"

// Moves a date by whole days with the month lengths of daysInMonth as they stand (past a
// month's end to day 1 of the next, before day 1 to the last day of the one before).
void stepCalendarDays(int& year, int& month, int& day, int days);
