#pragma once

// What page 0 runs when it is first shown: the record store's start-up, then the second
// settings load, which also restores the favourite currencies.
void RunPageZeroStartup();
