/*
 * Turns the store's calls into SQL statements on a shared connection and on cursors that remember
 * a current record with its key. Each row of dbs names a database and up to four sort properties
 * in s0 to s3. Each row of records holds the encoded properties in data and the keys derived from
 * them in k0 to k3, so data and keys must be written together. Changes to either table pause the
 * streaming cursors first, and a cursor that is not streaming goes on from its saved key and
 * object id.
 */
#include "platform/ObjectStore.h"

#include "platform/DataRoot.h"
#include "platform/StoreConnection.h"
#include "platform/StoreCursor.h"
#include "platform/StoreRecordCoding.h"
#include "resources/Strings.h"

#include <QDir>
#include <algorithm>
#include <memory>

// The store's calls, on the connection of the current data root (StoreConnection), the
// record coding (StoreRecordCoding) and the cursors of open databases (StoreCursor).

using store::Connection;
using store::connection;
using store::Entry;
using store::keyColumn;
using store::kMaxSortOrders;
using store::Use;

namespace {

// Row ids are 64-bit in SQLite but CEOID has 32 bits; a larger id would be cut down and could name
// another record.
constexpr qint64 kLargestOid = 0xFFFFFFFF;

} // namespace

void ObjectStore::setReportSink(StoreReportSink sink) {
    store::setReportSink(std::move(sink));
}

bool ObjectStore::openDefault() {
    return connection()->db() != nullptr;
}

QString ObjectStore::filePath() {
    return QDir(DataRoot::path()).filePath(QStringLiteral("ObjectStore.db"));
}

// Only the shared connection is dropped. A cursor has its own conn, so it stays with the file it
// was opened on.
void ObjectStore::reopen() {
    store::dropConnection();
}

bool ObjectStore::beginTransaction() {
    return connection()->beginGroup();
}

bool ObjectStore::beginTransactionIfFree(bool& busy) {
    return connection()->beginGroupIfFree(busy);
}

bool ObjectStore::commitTransaction() {
    return connection()->commitGroup();
}

void ObjectStore::rollbackTransaction() {
    connection()->rollbackGroup();
}

bool ObjectStore::inTransaction() {
    return connection()->group == Connection::Group::Open;
}

// m_ok reads m_own, so m_own must stay declared first. beginTransaction also gives false when a
// group is open already; inTransaction then tells joining (m_own false, m_ok true) from a store
// that cannot be locked.
StoreTransaction::StoreTransaction()
    : m_own(ObjectStore::beginTransaction()), m_ok(m_own || ObjectStore::inTransaction()) {}

StoreTransaction::~StoreTransaction() {
    if (m_own)
        ObjectStore::rollbackTransaction();
}

bool StoreTransaction::commit() {
    // A joined transaction writes nothing here. It only tells whether the outer group is still
    // intact, as its owner commits or rolls back.
    if (!m_own)
        return m_ok && ObjectStore::inTransaction();
    // Cleared before the commit, so that the destructor does not roll back whatever the commit
    // gives.
    m_own = false;
    return ObjectStore::commitTransaction();
}

qint64 ObjectStore::othersChangeCount() {
    sqlite3* db = connection()->db();
    qint64 version = 0;
    if (!db || store::queryInt(db, "PRAGMA data_version", version) != SQLITE_OK)
        return 0;
    return version;
}

CEOID ObjectStore::createDatabase(const QString& name, quint32 type,
                                  std::span<const CESORTORDER> sortOrders) {
    // Walks follow a sort order, so a database without one could never be read.
    if (name.isEmpty() || sortOrders.empty() || sortOrders.size() > kMaxSortOrders)
        return 0;
    for (const CESORTORDER& order : sortOrders) {
        if (order.dwFlags != 0)
            return 0;
    }
    const auto conn = connection();
    if (conn->group == Connection::Group::Failed)
        return 0;
    conn->pauseStreams();
    Use insert(conn->statement(
        "INSERT INTO dbs(name, type, s0, s1, s2, s3) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"));
    if (!insert)
        return 0;
    // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so utf8 must live until the
    // statement has been stepped.
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(*insert, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    sqlite3_bind_int64(*insert, 2, type);
    // Slots past the last sort order stay unbound, which is NULL, and openDatabase stops at the
    // first NULL. Two orders fill s0 and s1 only.
    for (size_t i = 0; i < sortOrders.size(); ++i)
        sqlite3_bind_int64(*insert, int(3 + i), sortOrders[i].propid);
    if (sqlite3_step(*insert) != SQLITE_DONE)
        return 0;
    const qint64 oid = sqlite3_last_insert_rowid(conn->db());
    conn->writeSucceeded();
    return oid > 0 && oid <= kLargestOid ? CEOID(oid) : 0;
}

// A non-zero oid decides alone and name is ignored. The caller owns the cursor it gets and gives
// it back through closeHandle.
StoreHandle ObjectStore::openDatabase(CEOID& oid, const QString& name, CEPROPID sortProp) {
    const auto conn = connection();
    Use find(conn->statement(oid ? "SELECT oid, s0, s1, s2, s3 FROM dbs WHERE oid = ?1"
                                 : "SELECT oid, s0, s1, s2, s3 FROM dbs WHERE name = ?1"));
    if (!find)
        return INVALID_HANDLE_VALUE;
    const QByteArray utf8 = name.toUtf8();
    if (oid)
        sqlite3_bind_int64(*find, 1, oid);
    else
        sqlite3_bind_text(*find, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    if (sqlite3_step(*find) != SQLITE_ROW)
        return INVALID_HANDLE_VALUE;
    auto cursor = std::make_unique<StoreCursor>();
    cursor->conn = conn;
    cursor->db = sqlite3_column_int64(*find, 0);
    for (int i = 0; i < kMaxSortOrders && sqlite3_column_type(*find, 1 + i) != SQLITE_NULL; ++i)
        cursor->sortOrders.append(CEPROPID(sqlite3_column_int64(*find, 1 + i)));
    // indexOf gives -1 for a property the database does not sort by, and max turns that into slot
    // 0, the first order.
    cursor->slot = std::max(0, int(cursor->sortOrders.indexOf(sortProp)));
    oid = CEOID(cursor->db);
    return cursor.release();
}

void ObjectStore::closeHandle(StoreHandle handle) {
    delete handle;
}

CEOID ObjectStore::seekFirst(StoreHandle handle) {
    // Every key is at least one byte long, so the empty key comes before all of them.
    return handle ? handle->streamFrom(QByteArray(""), 0) : 0;
}

CEOID ObjectStore::seekNext(StoreHandle handle) {
    if (!handle || !handle->current)
        return 0;
    if (handle->streaming)
        return handle->stepStream();
    // Several records can share a key, so the object id is passed too, to mark the place among
    // them. The key is handed over as a separate QByteArray, which stays valid if currentKey is
    // replaced during the call.
    return handle->streamFrom(QByteArray(handle->currentKey), handle->current);
}

CEOID ObjectStore::seekFirstEqual(StoreHandle handle, const CEPROPVAL& key) {
    if (!handle)
        return 0;
    // The old position goes before the key is checked, so after a refused key seekNext gives 0
    // rather than walking on from the earlier record.
    handle->stopStream();
    handle->current = 0;
    QByteArray entry;
    QList<Entry> entries;
    // The key is encoded and parsed like a stored record, so sortKey yields the same bytes that
    // writeRecordProps stores, and equality becomes a plain comparison of blobs.
    if (key.propid != handle->sortProp() || !store::appendEntry(entry, key) ||
        !store::parseEntries(entry, entries))
        return 0;
    const QByteArray wanted = store::sortKey(entries, key.propid);
    Use seek(handle->seekStatement(
        "SELECT oid, #, data FROM records WHERE db = ?1 AND # = ?2 ORDER BY oid LIMIT 1"));
    if (!seek)
        return 0;
    sqlite3_bind_int64(*seek, 1, handle->db);
    sqlite3_bind_blob(*seek, 2, wanted.constData(), int(wanted.size()), SQLITE_STATIC);
    return handle->take(*seek);
}

CEOID ObjectStore::readRecordProps(StoreHandle handle, quint16& count, quint32& size,
                                   quint8*& buffer) {
    // Cleared first, so that the early returns leave the caller a null buffer, which freeBuffer
    // accepts.
    count = 0;
    size = 0;
    buffer = nullptr;
    if (!handle || !handle->current)
        return 0;
    // The cursor's copy of the data serves while its generation matches the connection's.
    // Otherwise the record is read again, and one that is gone gives 0.
    if (handle->dataGeneration != handle->conn->generation()) {
        Use read(handle->conn->statement("SELECT data FROM records WHERE oid = ?1 AND db = ?2"));
        if (!read)
            return 0;
        sqlite3_bind_int64(*read, 1, handle->current);
        sqlite3_bind_int64(*read, 2, handle->db);
        if (sqlite3_step(*read) != SQLITE_ROW)
            return 0;
        handle->currentData = store::blobColumn(*read, 0);
        handle->dataGeneration = handle->conn->generation();
    }
    if (!store::unpackRecord(handle->currentData, count, size, buffer))
        return 0;
    return handle->current;
}

// An update merges props into the stored data, then derives the keys again from the merged result,
// since a changed property may be part of a sort order. Once beginWrite has succeeded, each
// failure before commitWrite is handed to writeFailed; an exit added there must do the same.
CEOID ObjectStore::writeRecordProps(StoreHandle handle, CEOID oid,
                                    std::span<const CEPROPVAL> props) {
    const auto conn = handle ? handle->conn : connection();
    if (!handle || !conn->db()) {
        conn->writeFailed(handle ? conn->lastError() : conn->closedReason());
        return 0;
    }
    conn->pauseStreams();
    if (!conn->beginWrite())
        return 0;
    // Read after beginWrite, so that the old data and the update built on it belong to one write.
    // For a new record it stays empty and the merge starts from nothing.
    QByteArray stored;
    if (oid) {
        Use read(conn->statement("SELECT data FROM records WHERE oid = ?1 AND db = ?2"));
        if (!read) {
            conn->writeFailed(conn->lastError());
            return 0;
        }
        sqlite3_bind_int64(*read, 1, oid);
        sqlite3_bind_int64(*read, 2, handle->db);
        if (sqlite3_step(*read) != SQLITE_ROW) {
            conn->writeFailed(loadString(strid::StoreRecordGone));
            return 0;
        }
        stored = store::blobColumn(*read, 0);
    }
    QByteArray data;
    QString reason;
    if (!store::mergeRecord(stored, props, data, reason)) {
        conn->writeFailed(reason);
        return 0;
    }
    QList<Entry> entries;
    store::parseEntries(data, entries);
    // Keys beyond the database's sort orders stay null and are not bound below. With two orders,
    // ?1 and ?2 get keys while k2 and k3 become NULL.
    QByteArray keys[kMaxSortOrders];
    for (qsizetype i = 0; i < handle->sortOrders.size(); ++i)
        keys[i] = store::sortKey(entries, handle->sortOrders[i]);

    // Both statements number their parameters alike, so one set of bindings serves them. A new id
    // is one above both the largest id in the table and highestNewOid: if record 12 was the last
    // one written and is deleted, leaving 11 as the largest, the next is still 13. The table is
    // shared by the databases, so an id is unique across them.
    Use write(conn->statement(
        oid ? "UPDATE records SET k0 = ?1, k1 = ?2, k2 = ?3, k3 = ?4, data = ?5 "
              "WHERE oid = ?6 AND db = ?7"
            : "INSERT INTO records(oid, k0, k1, k2, k3, data, db) VALUES ((SELECT "
              "max(coalesce(max(oid), 0), ?6) + 1 FROM records), ?1, ?2, ?3, ?4, ?5, ?7)"));
    if (!write) {
        conn->writeFailed(conn->lastError());
        return 0;
    }
    for (int i = 0; i < kMaxSortOrders; ++i) {
        if (!keys[i].isNull())
            sqlite3_bind_blob(*write, 1 + i, keys[i].constData(), int(keys[i].size()),
                              SQLITE_STATIC);
    }
    sqlite3_bind_blob(*write, 5, data.constData(), int(data.size()), SQLITE_STATIC);
    // For an update this is the row to change, for an insert the floor for the new id.
    sqlite3_bind_int64(*write, 6, oid ? oid : conn->highestNewOid);
    sqlite3_bind_int64(*write, 7, handle->db);
    if (sqlite3_step(*write) != SQLITE_DONE) {
        conn->writeFailed(conn->lastError());
        return 0;
    }
    // An UPDATE that matches no row also ends in SQLITE_DONE; the read above has already shown
    // that the row exists.
    const qint64 written = oid ? oid : sqlite3_last_insert_rowid(conn->db());
    // Checked before commitWrite, while an insert with too large an id has not been committed.
    if (written > kLargestOid) {
        conn->writeFailed(loadString(strid::StoreFull));
        return 0;
    }
    if (!conn->commitWrite())
        return 0;
    conn->writeSucceeded();
    if (!oid)
        conn->highestNewOid = written;
    return CEOID(written);
}

bool ObjectStore::deleteRecord(StoreHandle handle, CEOID oid) {
    if (!handle || !oid)
        return false;
    const auto& conn = handle->conn;
    if (conn->group == Connection::Group::Failed)
        return false;
    conn->pauseStreams();
    Use erase(conn->statement("DELETE FROM records WHERE oid = ?1 AND db = ?2"));
    if (!erase) {
        conn->writeFailed(conn->lastError());
        return false;
    }
    // The database is part of the condition, so an object id from another database deletes
    // nothing.
    sqlite3_bind_int64(*erase, 1, oid);
    sqlite3_bind_int64(*erase, 2, handle->db);
    if (sqlite3_step(*erase) != SQLITE_DONE) {
        conn->writeFailed(conn->lastError());
        return false;
    }
    // The statement ran but matched no row. That gives false without being reported as a failed
    // write.
    if (sqlite3_changes(conn->db()) == 0)
        return false;
    conn->writeSucceeded();
    return true;
}

qint32 ObjectStore::largestSigned32(StoreHandle handle, CEPROPID sortProp) {
    if (!handle || propType(sortProp) != CEVT_UI4)
        return 0;
    const int slot = int(handle->sortOrders.indexOf(sortProp));
    if (slot < 0)
        return 0;
    // Keys of present UI4 values are 0x00 and four big-endian bytes; the positive signed
    // values are exactly those up to 0x7FFFFFFF.
    const QByteArray sql = QByteArray("SELECT # FROM records WHERE db = ?1 AND # BETWEEN "
                                      "x'0000000001' AND x'007FFFFFFF' ORDER BY # DESC LIMIT 1")
                               .replace("#", keyColumn(slot));
    // A column name cannot be bound as a parameter, so the slot's column goes into the text. The
    // range starts at 1 because 0 is the answer for no match anyway.
    Use top(handle->conn->statement(sql));
    if (!top)
        return 0;
    sqlite3_bind_int64(*top, 1, handle->db);
    // Blobs compare byte by byte, so one of another length could also lie in the range; the check
    // makes sure that key[1] to key[4] exist. The bytes 00 00 00 01 02 give 258.
    if (sqlite3_step(*top) != SQLITE_ROW || sqlite3_column_bytes(*top, 0) != 5)
        return 0;
    const auto* key = static_cast<const uchar*>(sqlite3_column_blob(*top, 0));
    return qint32((quint32(key[1]) << 24) | (quint32(key[2]) << 16) | (quint32(key[3]) << 8) |
                  quint32(key[4]));
}

// Memory from here must go back through freeBuffer, not free or delete. Size 0 gives null, as does
// a lack of memory.
void* ObjectStore::allocBuffer(quint32 size) {
    return sqlite3_malloc64(size);
}

void ObjectStore::freeBuffer(void* buffer) {
    sqlite3_free(buffer);
}
