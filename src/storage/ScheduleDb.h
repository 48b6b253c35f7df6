#pragma once

#include "storage/DbAccess.h"

// Plans ("QF_schedule").
class CScheduleDb {
public:
    qint32 planId = 0;
    QString date; // year/month/day
    QString time;
    qint32 kind = 0; // stored as 16 bits
    QString subject;
    QString note;
    CScheduleDb();
    // Selector 0 opens in planId order, 1 in date order; others as 0.
    bool OpenOrCreate(int selector = 0);
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool Find(); // by planId; selector 0
    bool WriteNew();
    bool Overwrite(); // found by planId, every field but planId is written
    bool Delete();    // by planId
    qint32 MaxId() { return m_db.MaxId(0); }

private:
    CDbAccess m_db;
};
