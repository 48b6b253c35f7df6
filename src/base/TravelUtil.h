#pragma once

#include "base/WorldTime.h"

#include <QDate>
#include <QString>

// The program's small helper: settings load and save, and the time-zone and date
// operations of the world clocks. It holds no state of its own; make instances freely.
class CTravelUtil {
public:
    virtual ~CTravelUtil() = default;

    // Registry to the settings variables, with defaults; values that would index past a
    // table fall back to their defaults, and the settings file counts as damaged (kept in a
    // copy, the user told once).
    void Load();
    // The settings variables back to the registry, written to disk at once; false (after
    // telling the user once) when the file could not be written.
    bool Save();

    // Section of the registry that holds the settings.
    static QString section();
    // Points the registry at the program's company key and profile.
    static void UseProgramRegistry();

    // Time zones and daylight saving of the world clocks (ZoneEngine.cpp).
    void DeviceTimeZone();
    void SetFebruaryDays(int year);
    // Day of year (January 1 = 1) with the month lengths as they stand; year 0 means today.
    int DayOfYear(int year, int month, int day);
    // Day of year, in the device's current year, of the day a "w=m=d" rule names.
    int RuleDayOfYear(const QString& rule);
    int IsCityDst(int city);
    // The city's time now; returns the days between its date and the device's (-1, 0, +1;
    // more only for zones over a day apart).
    int CityLocalTime(int bias, int dst, int& hour, int& minute);
    // A wall-clock time of the city to the device's standard time of day.
    void CityTimeToDevice(int bias, int dst, int& hour, int& minute);
    // The city's current date in its standard time.
    QDate CityDate(int bias);
    // Start and end hour of a switch-hours text.
    void DstHours(const QString& hours, int& start, int& end);

    // Date texts from the device's regional pictures and names (DateText.cpp).
    // format 0: short date, 1: long date, otherwise the abbreviated weekday.
    QString& FormatDate(QString& out, int year, int month, int day, int format);
    QString& CityDateText(QString& out, int bias, int dst, int format);
    static int Weekday(int year, int month, int day); // 0 = Sunday
    // twelveHourClock from the device's time-format setting.
    void SetClockFormat();
};
