#pragma once

#include "platform/ObjectStore.h"

#include <QString>

// The property values of one record, in one self-contained buffer: the property array
// followed by the texts and byte blocks its entries point to. The buffer is owned; the
// owner flag says whether the store's reader allocated it (released with the store's
// allocator) or this class did.
class CPropRecord {
public:
    CPropRecord() = default;
    virtual ~CPropRecord();
    CPropRecord(const CPropRecord&) = delete;
    CPropRecord& operator=(const CPropRecord&) = delete;

    // Reads every property of the current record of an open database; the current record
    // does not move. True when a record with at least one property came back.
    bool ReadCurrent(StoreHandle handle);
    // Index of the first property with that number (whatever its type), -1 when none.
    int IndexOf(int number) const;

    bool Get16(int index, quint16& value) const;
    bool Get32(int index, qint32& value) const;
    bool GetText(int index, QString& text) const;

    // Appends a property with an all-zero value.
    bool Add(int number, quint16 type);
    bool Set16(int index, quint16 value);
    bool Set32(int index, qint32 value);
    bool SetText(int index, const QString& text);
    // Add followed by the matching Set.
    bool AddUI2(int number, quint16 value);
    bool AddUI4(int number, qint32 value);
    bool AddText(int number, const QString& text);

    // Writes all properties as a new record and keeps its object id.
    bool WriteAsNew(StoreHandle handle);
    // Writes all properties onto the record whose object id this holds.
    bool WriteOver(StoreHandle handle);

    CEOID objectId() const { return m_oid; }
    void setObjectId(CEOID oid) { m_oid = oid; }
    quint16 count() const { return m_count; }
    quint32 size() const { return m_size; }
    const CEPROPVAL* props() const { return reinterpret_cast<const CEPROPVAL*>(m_buffer); }
    bool storeOwned() const { return m_storeOwned; }

private:
    CEPROPVAL* at(int index) const;
    void release();
    // Builds a new buffer with one more property slot (extra) and room for replacing the
    // text of property textIndex by newText; every other text and block moves with it.
    bool rebuild(int extraProps, int textIndex, const QString* newText);

    CEOID m_oid = 0;
    quint16 m_count = 0;
    quint32 m_size = 0;
    quint8* m_buffer = nullptr;
    bool m_storeOwned = false;
};
