#pragma once

#include "storage/DbAccess.h"

// Expenses ("QF_expense").
class CExpenseDb {
public:
    qint32 expenseId = 0;
    qint32 tripId = 0;
    QString item;
    QString date; // year/month/day, "2003/05/07"
    qint32 payment = 0;
    qint32 amount = 0; // thousandths of the currency unit
    QString currency;
    QString note;
    QString category;
    quint16 receipt = 0;
    CExpenseDb();
    // Selector 0 opens in expenseId order, 1 in tripId order, 2 in date order; others as 0.
    bool OpenOrCreate(int selector = 0);
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool Find(); // by expenseId; selector 0
    // The first expense of tripId becomes the current record; the trip's others follow it
    // in a walk. Selector 1.
    bool FindFirstOfTrip();
    bool WriteNew();
    bool Overwrite();          // found by expenseId, every field but expenseId is written
    bool Delete();             // by expenseId
    bool DeleteTripExpenses(); // every expense of tripId, true when none is left; selector 1
    qint32 MaxId() { return m_db.MaxId(0); }

private:
    CDbAccess m_db;
};
