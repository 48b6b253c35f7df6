#include "home/HomeShared.h"

int fullRedraw = 0;
