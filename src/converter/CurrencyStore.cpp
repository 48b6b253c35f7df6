#include "converter/CurrencyStore.h"

#include "base/CurrencyTable.h"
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

// Entry index over its record, found by code (and db.downloaded unless it is empty).
bool updateRecord(CCurrencyDb& db, int index) {
    const CurrencyEntry& entry = currencyTable().entries[index];
    db.code = entry.code;
    db.name = entry.name;
    db.rate = StoredWholeNumber(hundredths(entry.rate));
    return db.Update();
}

} // namespace

bool StoreCurrencyEntry(int index) {
    CCurrencyDb db;
    return db.OpenOrCreate() && updateRecord(db, index);
}

bool UpdateCurrencyDatabase(const QString& downloaded) {
    // One transaction: the records and the download's date reach the file together, with
    // one sync instead of one per currency.
    if (!ObjectStore::beginTransaction())
        return false;
    CCurrencyDb db;
    db.OpenOrCreate();
    db.downloaded = downloaded;
    for (int i = 0; i < currencyTable().count; ++i)
        updateRecord(db, i);
    db.Close();
    return ObjectStore::commitTransaction();
}

QString StoredDownloadDate() {
    if (!DatabaseExists(QStringLiteral("QF_currency")))
        return QString();
    CCurrencyDb db;
    db.OpenOrCreate();
    QString date;
    for (CEOID oid = db.SeekFirst(); oid != 0 && date.isEmpty(); oid = db.SeekNext()) {
        if (db.ReadCurrent())
            date = db.downloaded;
    }
    db.Close();
    return date;
}
