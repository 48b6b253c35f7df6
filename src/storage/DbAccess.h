#pragma once

#include "storage/PropRecord.h"

#include <QString>
#include <limits>
#include <span>

constexpr CESORTORDER sortOn(int number, quint16 type) {
    return {propId(number, type), 0};
}

// The sort property an accessor's open selector picks; a selector outside its table picks
// 0, the first sort order.
inline CEPROPID selectedSort(std::span<const CEPROPID> selectors, int selector) {
    return selector >= 0 && size_t(selector) < selectors.size() ? selectors[size_t(selector)] : 0;
}

// True when the store holds a database of that name; nothing is created.
bool DatabaseExists(const QString& name);

// What every accessor does with its database: open or create it by name with its sort
// orders, walk, read, seek by key, write, delete and close. The accessors hold one as the
// part that follows their record fields.
class CDbAccess {
public:
    CDbAccess(QString name, std::span<const CESORTORDER> sortOrders);
    ~CDbAccess();
    CDbAccess(const CDbAccess&) = delete;
    CDbAccess& operator=(const CDbAccess&) = delete;

    // Opens by name the first time (creating the database when it does not exist), later by
    // the object id found then. sortProp 0 walks and seeks in the first sort order. While
    // another program writes, a missing database is left to the first WriteNew to make.
    bool OpenOrCreate(CEPROPID sortProp);
    void Close();
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    CEOID objectId() const { return m_oid; }

    CEOID SeekFirst() { return ObjectStore::seekFirst(m_handle); }
    CEOID SeekNext() { return ObjectStore::seekNext(m_handle); }
    // Reads the current record into record().
    bool ReadCurrent() { return m_record.ReadCurrent(m_handle); }
    CPropRecord& record() { return m_record; }

    // First record, in the open sort order, whose property equals the key (the open sort
    // order's property); it becomes the current record and the target of WriteOverFound and
    // DeleteFound.
    bool FindByKey(int number, qint32 key);
    bool FindByKey(int number, const QString& key);
    bool WriteNew(CPropRecord& props);
    // Writes props over the record last found; the properties not in props keep their values.
    bool WriteOverFound(CPropRecord& props);
    bool WriteOver(CPropRecord& props, CEOID oid);
    // Writes props over the first record whose property equals the key, or as a new record
    // when none does; looked up under the write's own lock, so that programs storing the
    // same key at once never make two records of it.
    template <typename Key> bool WriteByKey(int number, const Key& key, CPropRecord& props) {
        StoreTransaction group;
        if (!group.ok())
            return false;
        const bool written = FindByKey(number, key) ? WriteOverFound(props) : WriteNew(props);
        return written && group.commit();
    }
    bool DeleteFound();
    // Deletes every record whose property equals the key; stops when a delete fails, so a
    // store that cannot write never keeps it looping. True when none is left.
    template <typename Key> bool DeleteAllEqual(int number, const Key& key) {
        while (FindByKey(number, key)) {
            if (!DeleteFound())
                return false;
        }
        return true;
    }
    // The largest value of a UI4 sort property as a walk comparing signed values from 0
    // would find it.
    qint32 MaxId(int number) {
        return ObjectStore::largestSigned32(m_handle, propId(number, CEVT_UI4));
    }

private:
    bool seekKey(CPropRecord& key);
    bool create();

    CPropRecord m_record;
    StoreHandle m_handle = INVALID_HANDLE_VALUE;
    CEOID m_oid = 0;
    QString m_name;
    std::span<const CESORTORDER> m_sortOrders;
    CEPROPID m_sortProp = 0;
    bool m_createOnWrite = false;
};

// Writes db's fields as a new record numbered one above the largest number in use (Db has
// MaxId and WriteNew). The largest is read under the insert's own write lock (joining the
// caller's group when one is open), so programs writing at the same moment never share a
// number. The number given; 0 when the store refused or every number is taken.
template <typename Db> qint32 WriteNextNumbered(Db& db, qint32 Db::*number) {
    StoreTransaction group;
    if (!group.ok())
        return 0;
    const qint32 largest = db.MaxId();
    if (largest == std::numeric_limits<qint32>::max())
        return 0;
    db.*number = largest + 1;
    return db.WriteNew() && group.commit() ? db.*number : 0;
}
