/*
 * Storage for the shared currency list, empty until currencyCount is raised.
 */
#include "converter/CurrencyTable.h"

CurrencyEntry CurrencyTable[kCurrencyCapacity];
int currencyCount = 0;
