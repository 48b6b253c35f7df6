/*
 * Runs the record start-up first, then loads the settings.
 */
#include "app/Startup.h"

#include "app/TravelUtil.h"
#include "storage/Seeding.h"

void RunPageZeroStartup() {
    RunRecordStartup();
    CTravelUtil().Load();
}
