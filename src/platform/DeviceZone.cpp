#include "platform/DeviceZone.h"

#include "platform/DeviceClock.h"

#include <QFile>
#include <chrono>

namespace {
QTimeZone pinned;
}

// Building the system zone parses its zone file and even asking for its name costs
// microseconds, while the clocks ask for the zone hundreds of times a second: the name is
// asked again when TZ changes and otherwise once a second, so a new zone of the machine
// shows at the next refresh of the clocks.
QTimeZone DeviceZone::zone() {
    if (pinned.isValid())
        return pinned;
    using Clock = std::chrono::steady_clock;
    static QByteArray systemTz;
    static QByteArray systemId;
    static QTimeZone system;
    static Clock::time_point nextCheck;
    const QByteArray tz = qgetenv("TZ");
    const Clock::time_point now = Clock::now();
    if (system.isValid() && tz == systemTz && now < nextCheck)
        return system;
    nextCheck = now + std::chrono::seconds(1);
    systemTz = tz;
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (!system.isValid() || id != systemId) {
        systemId = id;
        system = QTimeZone(id);
        // A zone the zone database does not know is UTC, as the C library takes it.
        if (!system.isValid())
            system = QTimeZone::utc();
    }
    return system;
}

DeviceZone::Information DeviceZone::information() {
    const QTimeZone tz = zone();
    const QDateTime at = DeviceClock::nowUtc();
    Information info;
    const int offset = tz.offsetFromUtc(at);
    const int standard = tz.standardTimeOffset(at);
    info.bias = -standard / 60;
    if (tz.hasDaylightTime()) {
        info.period = tz.isDaylightTime(at) ? Period::Daylight : Period::Standard;
        // The daylight bias is the shift the zone is making now; one hour when unknown.
        info.daylightBias = info.period == Period::Daylight ? -(offset - standard) / 60 : -60;
    }
    return info;
}

QDateTime DeviceZone::localNow() {
    return DeviceClock::nowUtc().toTimeZone(zone());
}

void DeviceZone::pin(const QTimeZone& zone) {
    pinned = zone;
}

QString DeviceZone::databaseVersion(const QString& folder) {
    // tzdata.zi, the zone data in one file, names its version in its first line; some systems
    // keep only the +VERSION file of the data's release.
    QFile combined(folder + QStringLiteral("/tzdata.zi"));
    if (combined.open(QIODevice::ReadOnly)) {
        const QByteArray first = combined.readLine(200).trimmed();
        if (first.startsWith("# version ") && first.size() > 10)
            return QString::fromLatin1(first.mid(10).trimmed());
    }
    QFile release(folder + QStringLiteral("/+VERSION"));
    if (release.open(QIODevice::ReadOnly)) {
        const QByteArray version = release.readLine(200).trimmed();
        if (!version.isEmpty())
            return QString::fromLatin1(version);
    }
    return QStringLiteral("unknown");
}

QByteArray DeviceZone::canonicalId(const QByteArray& id, const QString& folder) {
    // Links are the lines "L TARGET NAME" of the data in one file. Every start that has no
    // city of its zone asks, so the file is searched whole rather than line by line.
    QFile combined(folder + QStringLiteral("/tzdata.zi"));
    if (id.isEmpty() || !combined.open(QIODevice::ReadOnly))
        return id;
    const QByteArray data = combined.readAll() + '\n';
    const QByteArray ending = ' ' + id + '\n';
    for (qsizetype at = data.indexOf(ending); at >= 0; at = data.indexOf(ending, at + 1)) {
        const qsizetype start = data.lastIndexOf('\n', at) + 1;
        const QByteArrayView head(data.constData() + start, at - start);
        if (head.startsWith("L ") && head.size() > 2 && !head.sliced(2).contains(' '))
            return head.sliced(2).toByteArray();
    }
    return id;
}
