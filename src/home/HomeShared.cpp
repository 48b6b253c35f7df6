/*
 * Builds the one shared object on first call, then returns it.
 */
#include "home/HomeShared.h"

HomeShared& homeShared() {
    static HomeShared shared;
    return shared;
}
