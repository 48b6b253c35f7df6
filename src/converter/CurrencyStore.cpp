#include "converter/CurrencyStore.h"

#include "converter/CurrencyTable.h"
#include "platform/ObjectStore.h"
#include "storage/CurrencyDb.h"

bool UpdateCurrencyRecord(CCurrencyDb& db, int index) {
    const CurrencyEntry& entry = CurrencyTable[index];
    db.code = entry.code;
    db.name = entry.name;
    db.rate = StoredWholeNumber(entry.rate * 100);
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
