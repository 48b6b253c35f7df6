#pragma once

#include "storage/DbAccess.h"

// Checklist nodes ("QF_checklist").
class CChecklistDb {
public:
    QString title;
    qint32 nodeId = 0;
    qint32 parentId = 0;
    qint32 image = 0; // stored as 16 bits
    CChecklistDb();
    // Selector 0 opens in nodeId order, 1 in parentId order; others as 0.
    bool OpenOrCreate(int selector = 0);
    void Close() { m_db.Close(); }
    CEOID SeekFirst() { return m_db.SeekFirst(); }
    CEOID SeekNext() { return m_db.SeekNext(); }
    // Reads the current record into the fields; a missing number keeps its value, a missing
    // text is emptied.
    bool ReadCurrent();
    bool WriteNew();
    bool SetImage(); // found by nodeId; selector 0
    // Every node whose parent is parent gets image; the others are left alone. Each record
    // visited is read into the fields. Opened in parentId order (selector 1) only the
    // children are visited, found by their key; otherwise every record is.
    void SetChildrenImage(qint32 parent, qint32 newImage);
    bool Retitle(); // found by nodeId
    bool Find();    // by nodeId, which becomes the current record; selector 0
    qint32 MaxId() { return m_db.MaxId(0); }
    bool Delete(); // by nodeId
private:
    CDbAccess m_db;
    int m_selector = 0;
};
