#include "platform/DeviceClock.h"

namespace {
QDateTime pinned;
}

QDateTime DeviceClock::now() {
    return pinned.isValid() ? pinned.toLocalTime() : QDateTime::currentDateTime();
}

QDateTime DeviceClock::nowUtc() {
    return now().toUTC();
}

void DeviceClock::pin(const QDateTime& at) {
    pinned = at;
}
