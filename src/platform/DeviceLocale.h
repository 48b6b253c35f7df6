#pragma once

#include <QLocale>
#include <QString>

// The device's regional texts that the date lines are built from. The program reads the
// system locale, so LC_ALL= in the environment changes them; tests pin a locale or texts.
struct LocaleTexts {
    QString dayNames[7];      // weekday 0 = Sunday
    QString shortDayNames[7]; // same arrangement
    QString monthNames[12];   // January first
    QString shortDatePicture; // "M/d/yy"
    QString longDatePicture;  // "dddd, MMMM dd, yyyy"
    QString timeFormat;       // "1" for a 24-hour clock, "0" for 12-hour
};

class DeviceLocale {
public:
    static LocaleTexts texts();
    static LocaleTexts textsOf(const QLocale& locale);
    static void pin(const QLocale& locale);
    static void pin(const LocaleTexts& texts);
    static void unpin();
};
