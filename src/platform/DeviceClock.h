#pragma once

#include <QDateTime>

// The device clock. Tests pin it; the program reads the system clock. The local time is
// DeviceZone::localNow(), in the device's zone.
class DeviceClock {
public:
    static QDateTime nowUtc();
    static void pin(const QDateTime& at); // an invalid time releases the pin
};
