#include "home/ScheduleWakeUp.h"

#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "base/WorldTime.h"
#include "home/AlarmSchedule.h"
#include "platform/DeviceZone.h"
#include "platform/SoundService.h"
#include "platform/TimedStart.h"
#include "world/CityClock.h"

namespace {

// City wall-clock time to the device's wall-clock time. CityTimeToDevice gives the device's
// standard time; while the device keeps daylight time that is an hour early, so the
// period's extra bias is taken off as well.
AlarmTime toDevice(AlarmTime alarm, const CityZone& zone) {
    CTravelUtil().CityTimeToDevice(zone.bias, zone.dst, alarm.hour, alarm.minute);
    int t = 60 * alarm.hour + alarm.minute - worldTime().deviceExtraBias;
    t = ((t % 1440) + 1440) % 1440;
    alarm.hour = t / 60;
    alarm.minute = t % 60;
    return alarm;
}

} // namespace

bool ScheduleWakeUp() {
    CTravelUtil util;
    util.DeviceTimeZone();
    const QDateTime now = DeviceZone::localNow();
    const int city = settings().city1;
    const CityZone zone = CityZoneNow(city);
    const std::optional<WakeUpChoice> choice =
        chooseWakeUp(toDevice(settingsAlarm(1), zone), toDevice(settingsAlarm(2), zone), now.date(),
                     now.time().hour(), now.time().minute());
    if (!choice) {
        // Decided: with no alarm enabled the registered start is removed, so the program is
        // not started for an alarm the user switched off.
        TimedStart::instance().cancel({});
        return false;
    }
    const QDateTime at(choice->date, QTime(choice->hour, choice->minute), DeviceZone::zone());
    TimedStart::instance().schedule(at, [](bool accepted) {
        if (!accepted)
            SoundService::play(QStringLiteral("\\windows\\default.wav"));
    });
    return true;
}
