#pragma once

#include "storage/DbAccess.h"

// Expense categories ("QF_type").
class CTypeDb {
public:
    QString name;
    qint32 categoryId = 0;
    qint32 hidden = 0; // stored as 16 bits
    CTypeDb();
    // Selector 0 and 2 open in categoryId order, 1 in name order; others as 0.
    bool OpenOrCreate(int selector = 0);
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool WriteNew();   // hidden is always written 0
    bool NameExists(); // by name; open with selector 1
    bool Rename();     // found by categoryId, its name becomes name
    bool Delete();     // by categoryId
    qint32 MaxId() { return m_db.MaxId(0); }

private:
    CDbAccess m_db;
};
