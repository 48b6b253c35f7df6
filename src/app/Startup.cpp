#include "app/Startup.h"

#include "app/TravelUtil.h"

void RunPageZeroStartup() {
    CTravelUtil().Load();
}
