/*
 * Walks the records of one database in a chosen sort order, by single seeks or by a query left
 * running between steps. Both ways pass their rows through take, which refreshes the current
 * record. The running query is listed in the connection's streams from streamFrom until
 * stopStream, and its prepared statement is kept for the next walk.
 */
#include "platform/StoreCursor.h"

#include "platform/StoreSchema.h"

using store::keyColumn;

StoreCursor::~StoreCursor() {
    if (stream) {
        conn->streams.remove(this);
        sqlite3_finalize(stream);
    }
}

CEOID StoreCursor::take(sqlite3_stmt* stmt) {
    current = 0;
    if (sqlite3_step(stmt) != SQLITE_ROW)
        return 0;
    current = CEOID(sqlite3_column_int64(stmt, 0));
    currentKey = store::blobColumn(stmt, 1);
    currentData = store::blobColumn(stmt, 2);
    dataGeneration = conn->generation();
    return current;
}

sqlite3_stmt* StoreCursor::seekStatement(const char* pattern) {
    return conn->statement(QByteArray(pattern).replace("#", keyColumn(slot)));
}

CEOID StoreCursor::streamFrom(const QByteArray& key, CEOID oid) {
    stopStream();
    if (!stream) {
        // Key and oid are compared as a pair, so records with equal keys are not skipped: after
        // (K, 7) comes (K, 9), then the larger keys.
        const QByteArray sql = QByteArray("SELECT oid, #, data FROM records WHERE db = ?1 AND "
                                          "# IS NOT NULL AND (#, oid) > (?2, ?3) "
                                          "ORDER BY #, oid")
                                   .replace("#", keyColumn(slot));
        if (!conn->db() ||
            sqlite3_prepare_v3(conn->db(), sql.constData(), int(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stream, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stream);
            stream = nullptr;
            return current = 0;
        }
    }
    // SQLite binds only on a reset statement, which stopStream above provides when the statement
    // is reused.
    sqlite3_bind_int64(stream, 1, db);
    sqlite3_bind_blob(stream, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(stream, 3, oid);
    streaming = true;
    conn->streams.insert(this);
    return stepStream();
}

CEOID StoreCursor::stepStream() {
    const CEOID found = take(stream);
    if (!found)
        stopStream();
    return found;
}

void StoreCursor::stopStream() {
    if (streaming) {
        sqlite3_reset(stream);
        streaming = false;
        conn->streams.remove(this);
    }
}
