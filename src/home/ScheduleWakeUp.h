#pragma once

// Registers the system's start of the program at the next enabled alarm (settings chkAlarm,
// alarm_hr, ... in the time of city1), replacing the start registered before; with no
// alarm enabled the registered start is removed. A start the system refuses is signalled
// only by the sound "\windows\default.wav", played when the system answers (the call does
// not wait for it). Returns false when no alarm is enabled.
bool ScheduleWakeUp();
