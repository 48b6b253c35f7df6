#include "platform/DeviceClock.h"

namespace {
QDateTime pinned;
}

// The clocks read this many times a second: the system's UTC needs no zone conversion.
QDateTime DeviceClock::nowUtc() {
    return pinned.isValid() ? pinned.toUTC() : QDateTime::currentDateTimeUtc();
}

void DeviceClock::pin(const QDateTime& at) {
    pinned = at;
}
