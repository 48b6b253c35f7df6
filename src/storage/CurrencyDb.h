#pragma once

#include "storage/DbAccess.h"

// Cut toward zero; a value too large for the stored 32 bits keeps the largest one instead
// of an undefined conversion, and NaN stores 0.
qint32 StoredWholeNumber(double value);

// Currencies ("QF_currency"), walked and sought by code; position is the second sort order.
class CCurrencyDb {
public:
    QString code;
    QString name;
    qint32 rate = 0; // hundredths
    qint32 position = 0;
    // The date of the download that last wrote the rate ("" when none did); written with the
    // rates in one transaction, so that a download's rates and its date are kept together.
    QString downloaded;
    CCurrencyDb();
    // Opened in the first sort order (code).
    bool OpenOrCreate();
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool Find();  // by code
    bool Store(); // found by code: every field is written; else a new record
    // Found by code: name and rate are written, and downloaded unless it is empty; else
    // nothing, false.
    bool Update();

private:
    CDbAccess m_db;
};
