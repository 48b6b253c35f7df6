#pragma once

#include "base/TravelUtil.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceZone.h"
#include "support/TestEnvironment.h"
#include "world/CityClock.h"

#include <QTimeZone>

// A device in a pinned zone and locale at a pinned local time.
class WorldFixture : public FreshDataRoot {
protected:
    void TearDown() override {
        DeviceZone::pin(QTimeZone());
        DeviceLocale::unpin();
        PinMissingZones({});
        FreshDataRoot::TearDown();
    }

    // Pins the device to local time "yyyy-MM-dd HH:mm" in zone, then refreshes the snapshot.
    void deviceAt(const char* zone, const char* local) {
        const QTimeZone tz(zone);
        ASSERT_TRUE(tz.isValid()) << zone;
        DeviceZone::pin(tz);
        const QDateTime at =
            QDateTime::fromString(QString::fromLatin1(local), QStringLiteral("yyyy-MM-dd HH:mm"));
        ASSERT_TRUE(at.isValid()) << local;
        DeviceClock::pin(QDateTime(at.date(), at.time(), tz));
        util.DeviceTimeZone();
    }

    CTravelUtil util;
};
