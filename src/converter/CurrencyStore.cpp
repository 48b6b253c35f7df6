#include "converter/CurrencyStore.h"

#include "converter/CurrencyTable.h"
#include "platform/ObjectStore.h"
#include "storage/CurrencyDb.h"

#include <algorithm>
#include <cmath>

namespace {

// A rate's hundredths, cut toward zero. A rate read back from its hundredths times 100 can
// land a hair below the whole number (0.29 * 100 is 28.999...): that hair is binary
// rounding, not a fraction, and cutting it would take a hundredth off at every write-back.
double hundredths(double rate) {
    const double product = rate * 100;
    const double nearest = std::round(product);
    return std::abs(product - nearest) <= 1e-9 * std::max(1.0, std::abs(nearest)) ? nearest
                                                                                  : product;
}

} // namespace

bool UpdateCurrencyRecord(CCurrencyDb& db, int index) {
    const CurrencyEntry& entry = CurrencyTable[index];
    db.code = entry.code;
    db.name = entry.name;
    db.rate = StoredWholeNumber(hundredths(entry.rate));
    return db.Update();
}

void UpdateCurrencyDatabase() {
    // One transaction: the records reach the file together, with one sync instead of one
    // per currency. Inside a group the caller already opened, the writes join that one.
    const bool grouped = ObjectStore::beginTransaction();
    CCurrencyDb db;
    db.OpenOrCreate();
    for (int i = 0; i < currencyCount; ++i)
        UpdateCurrencyRecord(db, i);
    db.Close();
    if (grouped)
        ObjectStore::commitTransaction();
}
