#include "platform/StoreSchema.h"

#include "platform/StoreConnection.h"
#include "resources/Strings.h"

#include <iterator>

namespace store {

namespace {

constexpr int kApplicationId = 0x52574F53; // marks a file as one of our stores
// The version of the tables this program makes and reads, kept in the file's user_version.
constexpr qint64 kSchemaVersion = 1;

const char* const kSchema = R"(
CREATE TABLE dbs(oid INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,
                 type INTEGER NOT NULL, s0 INTEGER, s1 INTEGER, s2 INTEGER, s3 INTEGER);
CREATE TABLE records(oid INTEGER PRIMARY KEY, db INTEGER NOT NULL,
                     k0 BLOB, k1 BLOB, k2 BLOB, k3 BLOB, data BLOB NOT NULL);
CREATE INDEX records_k0 ON records(db, k0, oid) WHERE k0 IS NOT NULL;
CREATE INDEX records_k1 ON records(db, k1, oid) WHERE k1 IS NOT NULL;
CREATE INDEX records_k2 ON records(db, k2, oid) WHERE k2 IS NOT NULL;
CREATE INDEX records_k3 ON records(db, k3, oid) WHERE k3 IS NOT NULL;
PRAGMA application_id = 1381453651;
PRAGMA user_version = 1;
)";
static_assert(kApplicationId == 1381453651 && kSchemaVersion == 1);

// What brings a store of the version before each to that version, in order. The stores
// of the first versions had no number (0) and today's tables: they only get the number.
struct Upgrade {
    qint64 version;
    const char* sql;
};
const Upgrade kUpgrades[] = {{1, ""}};
static_assert(qint64(std::size(kUpgrades)) == kSchemaVersion);

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Whose file it is, how many tables it has and the version of its tables.
int readIdentity(sqlite3* db, qint64& appId, qint64& tables, qint64& version) {
    int rc = queryInt(db, "PRAGMA application_id", appId);
    if (rc == SQLITE_OK)
        rc = queryInt(db, "SELECT count(*) FROM sqlite_master", tables);
    return rc == SQLITE_OK ? queryInt(db, "PRAGMA user_version", version) : rc;
}

// What the file holds, read in one transaction: a store that another process creates at
// the same moment is seen either not yet begun or complete, never half-made.
int inspect(sqlite3* db, qint64& appId, qint64& tables, qint64& version) {
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = readIdentity(db, appId, tables, version);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace

bool isDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

QByteArray keyColumn(int slot) {
    return QByteArrayLiteral("k") + QByteArray::number(slot);
}

FileState prepareFile(sqlite3* db, QString& reason, bool check) {
    qint64 appId = 0;
    qint64 tables = 0;
    qint64 version = 0;
    int rc = inspect(db, appId, tables, version);
    // An empty file gets the schema under the write lock, after looking again: the
    // process that got the lock first may have made it meanwhile. A file that cannot be
    // written has no schema to add; its writes then fail and are reported.
    if (rc == SQLITE_OK && appId == 0 && tables == 0 && sqlite3_db_readonly(db, "main") == 0 &&
        exec(db, "BEGIN IMMEDIATE")) {
        rc = readIdentity(db, appId, tables, version);
        const bool make = rc == SQLITE_OK && appId == 0 && tables == 0;
        if (rc == SQLITE_OK && (!make || exec(db, kSchema)) && exec(db, "COMMIT")) {
            if (make)
                appId = kApplicationId;
        } else {
            exec(db, "ROLLBACK"); // a later open makes the schema
        }
    }
    if (rc == SQLITE_OK && (appId != kApplicationId && (appId != 0 || tables != 0))) {
        reason = loadString(strid::StoreForeignFile);
        return FileState::Damaged;
    }
    if (rc == SQLITE_OK && tables != 0 && check) {
        sqlite3_stmt* verdictOf = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &verdictOf, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(verdictOf);
            if (rc == SQLITE_ROW) {
                const QString verdict = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(verdictOf, 0)));
                rc = verdict == QLatin1String("ok") ? SQLITE_OK : SQLITE_CORRUPT;
            }
        }
        sqlite3_finalize(verdictOf);
    }
    if (rc != SQLITE_OK)
        return failedFile(db, rc, reason);
    // What a newer version keeps, and how, this one cannot know: it neither reads nor writes
    // such a store, and leaves the file as it found it.
    if (version > kSchemaVersion) {
        reason = loadString(strid::StoreNewerVersion).arg(version).arg(kSchemaVersion);
        return FileState::Unreadable;
    }
    // WAL with normal syncing: a write that returned survives the process being killed, and
    // a power cut can lose only the last writes, never damage the file.
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=NORMAL");
    return FileState::Ok;
}

void upgradeFile(sqlite3* db) {
    qint64 version = 0;
    if (queryInt(db, "PRAGMA user_version", version) != SQLITE_OK || version >= kSchemaVersion ||
        sqlite3_db_readonly(db, "main") == 1 || !exec(db, "BEGIN IMMEDIATE"))
        return;
    // Another program may have upgraded it meanwhile.
    bool done = queryInt(db, "PRAGMA user_version", version) == SQLITE_OK;
    for (const Upgrade& step : kUpgrades) {
        if (done && step.version > version)
            done = exec(db, step.sql);
    }
    const QByteArray stamp = "PRAGMA user_version = " + QByteArray::number(kSchemaVersion);
    if (!done || !exec(db, stamp.constData()) || !exec(db, "COMMIT"))
        exec(db, "ROLLBACK");
}

FileState failedFile(sqlite3* db, int rc, QString& reason) {
    if (reason.isEmpty()) {
        const bool dbKnows = db && sqlite3_errcode(db) == rc;
        reason = QString::fromUtf8(dbKnows ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    return isDamageCode(rc) ? FileState::Damaged : FileState::Unreadable;
}

} // namespace store
