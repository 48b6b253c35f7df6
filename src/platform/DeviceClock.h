#pragma once

#include <QDateTime>

// The device clock. Tests pin it; the program reads the system clock.
class DeviceClock {
public:
    static QDateTime now(); // local time of the device's zone
    static QDateTime nowUtc();
    static void pin(const QDateTime& at); // an invalid time releases the pin
};
