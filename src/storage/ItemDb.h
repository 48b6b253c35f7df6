#pragma once

#include "storage/DbAccess.h"

// Expense items ("QF_item").
class CItemDb {
public:
    QString name;
    qint32 categoryId = 0;
    qint32 itemId = 0;
    CItemDb();
    // Selector 0 opens in categoryId order, 1 in itemId order, 2 in name order; others as 0.
    bool OpenOrCreate(int selector = 0);
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool WriteNew();
    bool NameExists();          // by name; open with selector 2
    bool Rename();              // found by itemId, its name becomes name; selector 1
    bool Delete();              // by itemId; selector 1
    bool DeleteCategoryItems(); // every item of categoryId, true when none is left; selector 0
    qint32 MaxId() { return m_db.MaxId(1); }

private:
    CDbAccess m_db;
};
