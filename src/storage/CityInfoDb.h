#pragma once

#include "storage/DbAccess.h"

// The user's notes on cities ("QF_cityinfo"), by city index.
class CCityInfoDb {
public:
    QString text;
    qint32 cityIndex = 0;
    CCityInfoDb();
    bool OpenOrCreate();
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool Find();   // by cityIndex
    bool Store();  // found by cityIndex: both fields are written; else a new record
    bool Delete(); // by cityIndex
private:
    CDbAccess m_db;
};
