#pragma once

#include "platform/StoreReport.h"

#include <QString>
#include <QtGlobal>
#include <span>

// The handheld's object store, kept in one SQLite file under the data root
// ("<root>/ObjectStore.db"). It holds named property databases whose sort orders are fixed
// when they are created; records are lists of numbered, typed properties.
//
// Ordering rules of every sort order (ascending, case-sensitive):
// - texts compare by their 16-bit character values, shorter first on a common prefix;
// - UI2 and UI4 values compare as unsigned numbers, as the device did;
// - records that lack the sort property (or hold it with another type) come after all
//   records that have it;
// - records with equal keys come in the order they were first written.

using CEOID = quint32;
using CEPROPID = quint32;

constexpr quint16 CEVT_BOOL = 11;
constexpr quint16 CEVT_UI2 = 18;
constexpr quint16 CEVT_UI4 = 19;
constexpr quint16 CEVT_LPWSTR = 31;
constexpr quint16 CEVT_FILETIME = 64;
constexpr quint16 CEVT_BLOB = 65;

constexpr CEPROPID propId(int number, quint16 type) {
    return (CEPROPID(number) << 16) | type;
}
constexpr int propNumber(CEPROPID id) {
    return int(id >> 16);
}
constexpr quint16 propType(CEPROPID id) {
    return quint16(id & 0xFFFF);
}

// 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
    quint32 dwLowDateTime;
    quint32 dwHighDateTime;
};

struct CEBLOB {
    quint32 dwCount;
    quint8* lpb;
};

union CEVALUNION {
    quint16 uiVal;
    quint32 ulVal;
    FILETIME filetime;
    char16_t* lpwstr; // NUL-terminated
    CEBLOB blob;
    bool boolVal;
};

struct CEPROPVAL {
    CEPROPID propid;
    quint16 wLenData;
    quint16 wFlags;
    CEVALUNION val;
};

struct CESORTORDER {
    CEPROPID propid;
    quint32 dwFlags; // only 0 (ascending, case-sensitive) is offered
};

class StoreCursor;
using StoreHandle = StoreCursor*;
inline constexpr StoreHandle INVALID_HANDLE_VALUE = nullptr;

class ObjectStore {
public:
    // How long a write waits for another program's write lock before it fails.
    static constexpr int kWriteWaitSeconds = 5;
    // Who hears what the store reports (failed writes, damaged or unreadable files, waits);
    // nobody until the program's start-up installs a sink.
    static void setReportSink(StoreReportSink sink);

    // Call once at program start-up, after the data root is set. Opens the store of the
    // current data root; a missing file starts an empty store. A file that is damaged or is
    // not an object store is moved aside to "ObjectStore.db.damaged-<date>-<time>" (never
    // deleted or overwritten) and an empty store is started; a file that cannot be read at
    // all is left as it is and the store stays unavailable for this run. Either way the user
    // gets one report naming the file. True when the store is usable.
    // Every other call opens the store on its own when needed, with the same handling.
    static bool openDefault();
    // The store file of the current data root.
    static QString filePath();
    // Closes the open store file (the next call opens the one of the current data root).
    // Handles still open keep working on the file they were opened on.
    static void reopen();
    // A number that changes whenever another program has written to the store file since
    // it was last asked; this program's own writes leave it as it is. 0 without a store.
    static qint64 othersChangeCount();

    // Makes the writes that follow, up to commitTransaction, one: they reach the file
    // together or not at all, and a process killed in between leaves none of them. Other
    // processes wait to write meanwhile. When one write inside fails, the whole group is
    // rolled back (and reported once); later writes in it fail quietly and commit gives
    // false. False when the store cannot write or a group is already open.
    static bool beginTransaction();
    // The same unless another program is writing now (then busy is set): it never waits,
    // and a failure is not reported.
    static bool beginTransactionIfFree(bool& busy);
    static bool commitTransaction();
    static void rollbackTransaction();
    // True while a group is open and none of its writes has failed.
    static bool inTransaction();

    // A new database; its object id, or 0 when the name exists or the store cannot write.
    static CEOID createDatabase(const QString& name, quint32 type,
                                std::span<const CESORTORDER> sortOrders);
    // Opens by object id, or by name when oid is 0 (then oid is filled in). sortProp picks
    // the sort order to walk and seek in; 0 (or one the database lacks) picks the first.
    static StoreHandle openDatabase(CEOID& oid, const QString& name, CEPROPID sortProp);
    static void closeHandle(StoreHandle handle);

    // Seeks move the current record; each gives its object id, 0 when there is none.
    static CEOID seekFirst(StoreHandle handle);
    static CEOID seekNext(StoreHandle handle);
    // The first record, in the open sort order, whose sort property equals key. The key
    // must be the open sort order's property; any other gives 0.
    static CEOID seekFirstEqual(StoreHandle handle, const CEPROPVAL& key);

    // All properties of the current record, in one buffer allocated with allocBuffer: the
    // property array followed by the texts and byte blocks it points to. Does not move the
    // current record. Gives the record's object id, 0 (and no buffer) on failure.
    static CEOID readRecordProps(StoreHandle handle, quint16& count, quint32& size,
                                 quint8*& buffer);
    // oid 0 writes a new record; otherwise the given properties of that record are replaced
    // or added and the others keep their values. Atomic; once it returns the record survives
    // the process being killed. Gives the record's object id, 0 on failure.
    static CEOID writeRecordProps(StoreHandle handle, CEOID oid, std::span<const CEPROPVAL> props);
    // False when the record is not in the database or the store could not write.
    static bool deleteRecord(StoreHandle handle, CEOID oid);

    // The largest value of a UI4 sort property over the database's records, compared as
    // signed 32-bit numbers and never below 0: what walking every record would give, read
    // from the sort order's index. 0 when the database has no sort order on sortProp.
    static qint32 largestSigned32(StoreHandle handle, CEPROPID sortProp);

    // The allocator of the buffers readRecordProps returns.
    static void* allocBuffer(quint32 size);
    static void freeBuffer(void* buffer);
};

// A group of writes (ObjectStore::beginTransaction) for one scope. It holds the store's
// write lock from the start, so what is read inside (a largest number, whether a name is
// taken) stays true until the writes that rely on it are in. Inside a group that is open
// already it joins that one, whose owner commits. Rolled back unless committed.
class StoreTransaction {
public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    // False when the store could not be locked for writing (the store has reported why).
    bool ok() const { return m_ok; }
    // True when every write of the group so far is kept (or, joined, still can be).
    bool commit();

private:
    bool m_own = false;
    bool m_ok = false;
};
