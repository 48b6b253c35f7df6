#include "converter/CurrencyStore.h"

#include "converter/CurrencyTable.h"
#include "storage/CurrencyDb.h"

bool UpdateCurrencyRecord(CCurrencyDb& db, int index) {
    const CurrencyEntry& entry = CurrencyTable[index];
    db.code = entry.code;
    db.name = entry.name;
    db.rate = StoredWholeNumber(entry.rate * 100);
    return db.Update();
}

void UpdateCurrencyDatabase() {
    CCurrencyDb db;
    db.OpenOrCreate();
    for (int i = 0; i < currencyCount; ++i)
        UpdateCurrencyRecord(db, i);
    db.Close();
}
