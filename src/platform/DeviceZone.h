#pragma once

#include <QDateTime>
#include <QTimeZone>

// The device's time zone in the terms the world clocks use: bias in minutes (UTC = local +
// bias) plus the extra bias of the period in force. The program reads the system zone, so
// TZ= in the environment changes it; tests pin a zone.
class DeviceZone {
public:
    enum class Period { Unknown, Standard, Daylight };

    struct Information {
        int bias = 0;                    // UTC minus local standard time, minutes
        int standardBias = 0;            // added while standard time is in force
        int daylightBias = 0;            // added while daylight time is in force (-60 for one hour)
        Period period = Period::Unknown; // Unknown for zones that keep no daylight time
    };

    static QTimeZone zone();
    // The zone's facts at the device clock's current instant.
    static Information information();
    // The device's local date and time now, in the device zone.
    static QDateTime localNow();
    // An invalid zone releases the pin.
    static void pin(const QTimeZone& zone);
    // The version of the system's zone data ("2026f"), so that old data can be told; "unknown"
    // when the folder says none.
    static QString databaseVersion(const QString& folder = QStringLiteral("/usr/share/zoneinfo"));
    // The zone a link name of the zone data stands for ("US/Eastern": "America/New_York"); the
    // name itself when it is no link there.
    static QByteArray canonicalId(const QByteArray& id,
                                  const QString& folder = QStringLiteral("/usr/share/zoneinfo"));
};
