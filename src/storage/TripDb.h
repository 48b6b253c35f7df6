#pragma once

#include "storage/DbAccess.h"

// Trips ("QF_trip"), walked and sought by name; tripId is the second sort order.
class CTripDb {
public:
    QString newName; // the name Rename gives; never stored
    QString name;
    qint32 tripId = 0;
    CTripDb();
    // Opened in the first sort order (name).
    bool OpenOrCreate();
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool WriteNew();
    bool NameExists(); // by name
    bool Rename();     // the trip called name gets newName
    bool Delete();     // by name
    qint32 MaxId() { return m_db.MaxId(1); }

private:
    CDbAccess m_db;
};
