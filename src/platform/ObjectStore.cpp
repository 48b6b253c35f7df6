#include "platform/ObjectStore.h"

#include "platform/DataRoot.h"
#include "platform/PrivateFiles.h"
#include "resources/Strings.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kMaxSortOrders = 4;
constexpr int kApplicationId = 0x52574F53; // marks a file as one of our stores
constexpr qint64 kLargestOid = 0xFFFFFFFF;
// How long a write waits for another program's, and after how long it says so.
constexpr qint64 kBusyWaitMs = ObjectStore::kWriteWaitSeconds * 1000;
constexpr qint64 kBusyTellMs = 500;

// Keys are stored as blobs so that one byte comparison gives every order the store offers:
// a present value is 0x00 followed by its big-endian form (16-bit units for texts), a
// missing one is the single byte 0x01, which sorts after every present value.
const char kMissingKey = 0x01;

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
)";
static_assert(kApplicationId == 1381453651);

// One property as stored: identifier and payload bytes (little-endian).
struct Entry {
    CEPROPID propid;
    const uchar* payload;
    quint32 length;
};

quint32 readU32(const uchar* p) {
    quint32 v;
    std::memcpy(&v, p, 4);
    return qFromLittleEndian(v);
}

void appendU32(QByteArray& out, quint32 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 4);
}

void appendU16(QByteArray& out, quint16 v) {
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), 2);
}

// Payload size of a fixed-size type; 0 for the counted ones (texts, byte blocks) and for
// types the store does not keep.
quint32 fixedSize(quint16 type) {
    switch (type) {
    case CEVT_BOOL:
    case CEVT_UI2:
        return 2;
    case CEVT_UI4:
        return 4;
    case CEVT_FILETIME:
        return 8;
    default:
        return 0;
    }
}

bool isCounted(quint16 type) {
    return type == CEVT_LPWSTR || type == CEVT_BLOB;
}

// Serialises one property; false for a type the store does not keep.
bool appendEntry(QByteArray& out, const CEPROPVAL& prop) {
    const quint16 type = propType(prop.propid);
    appendU32(out, prop.propid);
    switch (type) {
    case CEVT_BOOL:
        appendU16(out, prop.val.boolVal ? 1 : 0);
        return true;
    case CEVT_UI2:
        appendU16(out, prop.val.uiVal);
        return true;
    case CEVT_UI4:
        appendU32(out, prop.val.ulVal);
        return true;
    case CEVT_FILETIME:
        appendU32(out, prop.val.filetime.dwLowDateTime);
        appendU32(out, prop.val.filetime.dwHighDateTime);
        return true;
    case CEVT_LPWSTR: {
        const char16_t* text = prop.val.lpwstr ? prop.val.lpwstr : u"";
        quint32 n = 0;
        while (text[n])
            ++n;
        appendU32(out, n * 2);
        for (quint32 i = 0; i < n; ++i)
            appendU16(out, text[i]);
        return true;
    }
    case CEVT_BLOB:
        appendU32(out, prop.val.blob.dwCount);
        if (prop.val.blob.dwCount)
            out.append(reinterpret_cast<const char*>(prop.val.blob.lpb), prop.val.blob.dwCount);
        return true;
    default:
        return false;
    }
}

// Splits stored record data into its properties; false when the data is malformed.
bool parseEntries(const QByteArray& data, QList<Entry>& entries) {
    entries.clear();
    const uchar* p = reinterpret_cast<const uchar*>(data.constData());
    const uchar* end = p + data.size();
    while (p < end) {
        if (end - p < 4)
            return false;
        Entry e{readU32(p), nullptr, 0};
        p += 4;
        const quint16 type = propType(e.propid);
        if (isCounted(type)) {
            if (end - p < 4)
                return false;
            e.length = readU32(p);
            p += 4;
            if (type == CEVT_LPWSTR && e.length % 2)
                return false;
        } else {
            e.length = fixedSize(type);
            if (!e.length)
                return false;
        }
        if (quint64(end - p) < e.length)
            return false;
        e.payload = p;
        p += e.length;
        entries.append(e);
    }
    return true;
}

QByteArray sortKey(const QList<Entry>& entries, CEPROPID sortProp) {
    for (const Entry& e : entries) {
        if (e.propid != sortProp)
            continue;
        QByteArray key(1, '\0');
        const quint16 type = propType(sortProp);
        if (type == CEVT_BLOB) {
            key.append(reinterpret_cast<const char*>(e.payload), e.length);
        } else if (type == CEVT_LPWSTR) {
            for (quint32 i = 0; i < e.length; i += 2) {
                key.append(char(e.payload[i + 1]));
                key.append(char(e.payload[i]));
            }
        } else if (type == CEVT_FILETIME) {
            // Low half first in the payload; the key wants the whole 64 bits big-endian.
            for (int i = 7; i >= 4; --i)
                key.append(char(e.payload[i]));
            for (int i = 3; i >= 0; --i)
                key.append(char(e.payload[i]));
        } else {
            for (int i = int(e.length) - 1; i >= 0; --i)
                key.append(char(e.payload[i]));
        }
        return key;
    }
    return QByteArray(1, kMissingKey);
}

QByteArray blobColumn(sqlite3_stmt* stmt, int column) {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                      sqlite3_column_bytes(stmt, column));
}

enum class FileState { Ok, Damaged, Unreadable };

bool isDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

StoreReportSink reportSink;

void report(StoreReport::Kind kind, const QString& path, const QString& reason,
            const QString& aside = QString()) {
    if (reportSink)
        reportSink(StoreReport{kind, path, reason, aside});
}

class Connection;

// Resets a cached statement when the scope that used it ends.
class Use {
public:
    explicit Use(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Use() {
        if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* operator*() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt;
};

class Connection {
public:
    explicit Connection(QString root) : m_root(std::move(root)) {}
    ~Connection() {
        closeDb();
        if (m_guard >= 0)
            ::close(m_guard);
    }

    const QString& root() const { return m_root; }
    QString path() const { return QDir(m_root).filePath(QStringLiteral("ObjectStore.db")); }
    sqlite3* db() const { return m_db; }
    // Bumped by every write, so a cursor knows whether the record it fetched is still current.
    quint64 generation() const { return m_generation; }

    void start();

    sqlite3_stmt* statement(const QByteArray& sql) {
        if (!m_db)
            return nullptr;
        sqlite3_stmt*& stmt = m_statements[sql];
        if (!stmt && sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            stmt = nullptr;
        }
        return stmt;
    }

    // Runs a cached statement that returns no rows.
    bool run(const char* sql) {
        Use stmt(statement(QByteArray::fromRawData(sql, qsizetype(strlen(sql)))));
        return stmt && sqlite3_step(*stmt) == SQLITE_DONE;
    }

    bool exec(const char* sql) {
        return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Cursors whose walk query is running; stopped before every write, so that no read is
    // pending while the connection writes.
    QSet<StoreCursor*> streams;
    // New records are numbered past every record this run has written, so that an object id
    // a caller still holds never comes back for another record after a delete.
    qint64 highestNewOid = 0;
    void pauseStreams();
    bool waitWhenBusy = true;

    QString lastError() const {
        if (!m_db)
            return m_unavailableReason;
        if ((sqlite3_errcode(m_db) & 0xFF) == SQLITE_BUSY)
            return loadString(strid::StoreBusy).arg(ObjectStore::kWriteWaitSeconds);
        return QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    void writeSucceeded() {
        invalidateReads();
        m_failureReported = false;
    }
    void invalidateReads() { ++m_generation; }

    // A group of writes made one transaction (ObjectStore::beginTransaction). Once one of
    // its writes failed the group is rolled back, and every later write in it fails quietly
    // rather than landing on its own.
    enum class Group { None, Open, Failed };
    Group group = Group::None;

    // Starts the transaction of one write, unless a group already holds one.
    bool beginWrite() {
        if (group == Group::Failed)
            return false;
        if (group == Group::Open)
            return true;
        if (!run("BEGIN IMMEDIATE")) {
            writeFailed(lastError());
            return false;
        }
        return true;
    }
    bool commitWrite() {
        if (group == Group::Open)
            return true;
        if (!run("COMMIT")) {
            writeFailed(lastError());
            return false;
        }
        return true;
    }

    // Why a write without an open database fails.
    QString closedReason() const {
        return m_db && sqlite3_db_readonly(m_db, "main") == 1
                   ? loadString(strid::StoreReadOnly)
                   : loadString(strid::StoreDatabaseClosed);
    }

    // Reported once; further failures stay quiet until a write succeeds again.
    void writeFailed(const QString& reason) {
        if (m_db && sqlite3_get_autocommit(m_db) == 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (group == Group::Open)
            group = Group::Failed;
        if (m_failureReported)
            return;
        m_failureReported = true;
        report(StoreReport::Kind::WriteFailed, path(), reason);
    }

private:
    // SQLite's busy handler: waits up to kBusyWaitMs for another program's write lock and,
    // once a wait lasts, reports what it waits for (once per wait).
    static int waitWhileBusy(void* self, int attempt) {
        auto* conn = static_cast<Connection*>(self);
        if (!conn->waitWhenBusy)
            return 0;
        if (attempt == 0) {
            conn->m_busySince.start();
            conn->m_waitTold = false;
        }
        const qint64 waited = conn->m_busySince.elapsed();
        if (waited >= kBusyWaitMs)
            return 0;
        if (waited >= kBusyTellMs && !conn->m_waitTold) {
            conn->m_waitTold = true;
            report(StoreReport::Kind::Waiting, conn->path(), QString());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(attempt < 10 ? 2 : 10));
        return 1;
    }

    FileState openFile(QString& reason);
    bool moveAside(QString& asidePath);
    bool lockGuard(int operation);
    bool waitForSoleUse(const struct stat& damaged);
    void closeDb() {
        for (sqlite3_stmt* stmt : std::as_const(m_statements))
            sqlite3_finalize(stmt);
        m_statements.clear();
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
    }

    QString m_root;
    // The data root folder, locked shared while this connection uses the store and
    // exclusively while a damaged file is moved aside: a file another process has open
    // as a store is never taken away from it.
    int m_guard = -1;
    sqlite3* m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt*> m_statements;
    quint64 m_generation = 0;
    bool m_failureReported = false;
    QString m_unavailableReason;
    QElapsedTimer m_busySince;
    bool m_waitTold = false;
};

// The first value of a one-row query, or the error code of the step.
int queryInt(sqlite3* db, const char* sql, qint64& value) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int64(stmt, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// Whose file it is and how many tables it has.
int readIdentity(sqlite3* db, qint64& appId, qint64& tables) {
    const int rc = queryInt(db, "PRAGMA application_id", appId);
    return rc == SQLITE_OK ? queryInt(db, "SELECT count(*) FROM sqlite_master", tables) : rc;
}

// What the file holds, read in one transaction: a store that another process creates at
// the same moment is seen either not yet begun or complete, never half-made.
int inspect(sqlite3* db, qint64& appId, qint64& tables) {
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = readIdentity(db, appId, tables);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return rc;
}

FileState Connection::openFile(QString& reason) {
    const QString file = path();
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) {
        reason = loadString(strid::StoreNotAFile);
        return FileState::Unreadable;
    }
    // SQLite makes a new file readable by everyone; its journal files take the mode of the
    // store file, so a new store begins as an empty file private to the user.
    if (!info.exists() && !info.isSymLink()) {
        const int fd = createPrivateFile(file);
        if (fd >= 0)
            ::close(fd);
    }
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_handler(m_db, &Connection::waitWhileBusy, this);
        qint64 appId = 0;
        qint64 tables = 0;
        rc = inspect(m_db, appId, tables);
        // An empty file gets the schema under the write lock, after looking again: the
        // process that got the lock first may have made it meanwhile. A file that cannot be
        // written has no schema to add; its writes then fail and are reported.
        if (rc == SQLITE_OK && appId == 0 && tables == 0 &&
            sqlite3_db_readonly(m_db, "main") == 0 && exec("BEGIN IMMEDIATE")) {
            rc = readIdentity(m_db, appId, tables);
            const bool make = rc == SQLITE_OK && appId == 0 && tables == 0;
            if (rc == SQLITE_OK && (!make || exec(kSchema)) && exec("COMMIT")) {
                if (make)
                    appId = kApplicationId;
            } else {
                exec("ROLLBACK"); // a later open makes the schema
            }
        }
        if (rc == SQLITE_OK && (appId != kApplicationId && (appId != 0 || tables != 0))) {
            reason = loadString(strid::StoreForeignFile);
            return FileState::Damaged;
        }
        if (rc == SQLITE_OK && tables != 0) {
            sqlite3_stmt* check = nullptr;
            rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
            if (rc == SQLITE_OK) {
                rc = sqlite3_step(check);
                if (rc == SQLITE_ROW) {
                    const QString verdict = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                    rc = verdict == QLatin1String("ok") ? SQLITE_OK : SQLITE_CORRUPT;
                }
            }
            sqlite3_finalize(check);
        }
        if (rc == SQLITE_OK) {
            // WAL with normal syncing: a write that returned survives the process being
            // killed, and a power cut can lose only the last writes, never damage the file.
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=NORMAL");
            return FileState::Ok;
        }
    }
    if (reason.isEmpty()) {
        const bool dbKnows = m_db && sqlite3_errcode(m_db) == rc;
        reason = QString::fromUtf8(dbKnows ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    }
    return isDamageCode(rc) ? FileState::Damaged : FileState::Unreadable;
}

// flock on the data root folder; false when the folder cannot be locked at all (then the
// store works as it would without other processes) or, for a non-blocking request, when
// another process holds the lock.
bool Connection::lockGuard(int operation) {
    if (m_guard < 0)
        m_guard = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_guard < 0)
        return false;
    int rc;
    do
        rc = ::flock(m_guard, operation);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// Waits a few seconds for every other process to let go of the store; gives up early when
// the damaged file was already replaced (by the process that moved it aside).
bool Connection::waitForSoleUse(const struct stat& damaged) {
    lockGuard(LOCK_UN);
    const QByteArray file = QFile::encodeName(path());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A folder that cannot be locked at all leaves the store as it was without others.
        if (lockGuard(LOCK_EX | LOCK_NB) || m_guard < 0 || errno != EWOULDBLOCK)
            return true;
        struct stat now {};
        if (::stat(file.constData(), &now) == 0 &&
            (now.st_ino != damaged.st_ino || now.st_dev != damaged.st_dev))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    lockGuard(LOCK_SH);
    return false;
}

// Keeps the damaged file (and its journal files) under a name that nothing else uses.
bool Connection::moveAside(QString& asidePath) {
    const QString file = path();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(base) || QFileInfo::exists(base + QStringLiteral("-wal")) ||
                    QFileInfo::exists(base + QStringLiteral("-shm"));
         ++n)
        base = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(file, base))
        return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString from = file + QLatin1String(suffix);
        if (QFileInfo::exists(from))
            QFile::rename(from, base + QLatin1String(suffix));
    }
    asidePath = base;
    return true;
}

void Connection::start() {
    lockGuard(LOCK_SH);
    QString reason;
    FileState state = openFile(reason);
    if (state == FileState::Damaged) {
        closeDb();
        struct stat damaged {};
        ::stat(QFile::encodeName(path()).constData(), &damaged);
        const bool sole = waitForSoleUse(damaged);
        // Look again: what is there now may be the new store of another process.
        reason.clear();
        state = openFile(reason);
        if (state == FileState::Damaged) {
            closeDb();
            QString aside;
            if (sole && moveAside(aside)) {
                report(StoreReport::Kind::MovedAside, path(), reason, aside);
                reason.clear();
                state = openFile(reason);
            } else {
                lockGuard(LOCK_SH);
                report(StoreReport::Kind::DamagedKept, path(), reason);
                m_unavailableReason = reason;
                return;
            }
        }
        lockGuard(LOCK_SH);
    }
    if (state != FileState::Ok) {
        closeDb();
        m_unavailableReason = reason;
        report(StoreReport::Kind::Unreadable, path(), reason);
    }
}

std::shared_ptr<Connection> currentConnection;

std::shared_ptr<Connection> connection() {
    const QString root = DataRoot::path();
    if (!currentConnection || currentConnection->root() != root) {
        currentConnection = std::make_shared<Connection>(root);
        currentConnection->start();
    }
    return currentConnection;
}

QByteArray keyColumn(int slot) {
    return QByteArrayLiteral("k") + QByteArray::number(slot);
}

} // namespace

class StoreCursor {
public:
    ~StoreCursor() {
        if (stream) {
            conn->streams.remove(this);
            sqlite3_finalize(stream);
        }
    }

    std::shared_ptr<Connection> conn;
    qint64 db = 0;
    QList<CEPROPID> sortOrders;
    int slot = 0;
    CEOID current = 0;
    QByteArray currentKey;
    // The current record's data as the seek found it, valid while no write came between.
    QByteArray currentData;
    quint64 dataGeneration = 0;
    // A walk steps one running query while nothing is written; a write stops it (see
    // Connection::pauseStreams) and the next step starts it again after the current record.
    sqlite3_stmt* stream = nullptr;
    bool streaming = false;

    CEPROPID sortProp() const { return sortOrders.value(slot); }

    // Steps a seek statement (oid, key, data); the row becomes the current record.
    CEOID take(sqlite3_stmt* stmt) {
        current = 0;
        if (sqlite3_step(stmt) != SQLITE_ROW)
            return 0;
        current = CEOID(sqlite3_column_int64(stmt, 0));
        currentKey = blobColumn(stmt, 1);
        currentData = blobColumn(stmt, 2);
        dataGeneration = conn->generation();
        return current;
    }

    sqlite3_stmt* seekStatement(const char* pattern) {
        return conn->statement(QByteArray(pattern).replace("#", keyColumn(slot)));
    }

    // The records after (key, oid) in the open order, one per step.
    CEOID streamFrom(const QByteArray& key, CEOID oid) {
        stopStream();
        if (!stream) {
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
        sqlite3_bind_int64(stream, 1, db);
        sqlite3_bind_blob(stream, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(stream, 3, oid);
        streaming = true;
        conn->streams.insert(this);
        return stepStream();
    }

    CEOID stepStream() {
        const CEOID found = take(stream);
        if (!found)
            stopStream();
        return found;
    }

    void stopStream() {
        if (streaming) {
            sqlite3_reset(stream);
            streaming = false;
            conn->streams.remove(this);
        }
    }
};

void Connection::pauseStreams() {
    const auto paused = streams;
    for (StoreCursor* cursor : paused)
        cursor->stopStream();
}

void ObjectStore::setReportSink(StoreReportSink sink) {
    reportSink = std::move(sink);
}

bool ObjectStore::openDefault() {
    return connection()->db() != nullptr;
}

QString ObjectStore::filePath() {
    return QDir(DataRoot::path()).filePath(QStringLiteral("ObjectStore.db"));
}

void ObjectStore::reopen() {
    currentConnection.reset();
}

bool ObjectStore::beginTransaction() {
    const auto conn = connection();
    if (conn->group != Connection::Group::None || !conn->db())
        return false;
    conn->pauseStreams();
    if (!conn->run("BEGIN IMMEDIATE")) {
        conn->writeFailed(conn->lastError());
        return false;
    }
    conn->group = Connection::Group::Open;
    return true;
}

bool ObjectStore::beginTransactionIfFree(bool& busy) {
    busy = false;
    const auto conn = connection();
    if (conn->group != Connection::Group::None || !conn->db())
        return false;
    conn->pauseStreams();
    conn->waitWhenBusy = false;
    const bool begun = conn->run("BEGIN IMMEDIATE");
    conn->waitWhenBusy = true;
    busy = !begun && (sqlite3_errcode(conn->db()) & 0xFF) == SQLITE_BUSY;
    if (begun)
        conn->group = Connection::Group::Open;
    return begun;
}

bool ObjectStore::commitTransaction() {
    const auto conn = connection();
    const bool open = conn->group == Connection::Group::Open;
    conn->group = Connection::Group::None;
    if (!open) {
        rollbackTransaction();
        return false;
    }
    conn->pauseStreams();
    if (!conn->run("COMMIT")) {
        conn->writeFailed(conn->lastError());
        return false;
    }
    conn->writeSucceeded();
    return true;
}

void ObjectStore::rollbackTransaction() {
    const auto conn = connection();
    conn->group = Connection::Group::None;
    conn->pauseStreams();
    if (conn->db() && sqlite3_get_autocommit(conn->db()) == 0) {
        conn->exec("ROLLBACK");
        conn->invalidateReads(); // what cursors fetched inside is gone
    }
}

bool ObjectStore::inTransaction() {
    return connection()->group == Connection::Group::Open;
}

StoreTransaction::StoreTransaction()
    : m_own(ObjectStore::beginTransaction()), m_ok(m_own || ObjectStore::inTransaction()) {}

StoreTransaction::~StoreTransaction() {
    if (m_own)
        ObjectStore::rollbackTransaction();
}

bool StoreTransaction::commit() {
    if (!m_own)
        return m_ok && ObjectStore::inTransaction();
    m_own = false;
    return ObjectStore::commitTransaction();
}

qint64 ObjectStore::othersChangeCount() {
    sqlite3* db = connection()->db();
    qint64 version = 0;
    if (!db || queryInt(db, "PRAGMA data_version", version) != SQLITE_OK)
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
    const QByteArray utf8 = name.toUtf8();
    sqlite3_bind_text(*insert, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
    sqlite3_bind_int64(*insert, 2, type);
    for (size_t i = 0; i < sortOrders.size(); ++i)
        sqlite3_bind_int64(*insert, int(3 + i), sortOrders[i].propid);
    if (sqlite3_step(*insert) != SQLITE_DONE)
        return 0;
    const qint64 oid = sqlite3_last_insert_rowid(conn->db());
    conn->writeSucceeded();
    return oid > 0 && oid <= kLargestOid ? CEOID(oid) : 0;
}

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
    return handle->streamFrom(QByteArray(handle->currentKey), handle->current);
}

CEOID ObjectStore::seekFirstEqual(StoreHandle handle, const CEPROPVAL& key) {
    if (!handle)
        return 0;
    handle->stopStream();
    handle->current = 0;
    QByteArray entry;
    QList<Entry> entries;
    if (key.propid != handle->sortProp() || !appendEntry(entry, key) ||
        !parseEntries(entry, entries))
        return 0;
    const QByteArray wanted = sortKey(entries, key.propid);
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
    count = 0;
    size = 0;
    buffer = nullptr;
    if (!handle || !handle->current)
        return 0;
    if (handle->dataGeneration != handle->conn->generation()) {
        Use read(handle->conn->statement("SELECT data FROM records WHERE oid = ?1 AND db = ?2"));
        if (!read)
            return 0;
        sqlite3_bind_int64(*read, 1, handle->current);
        sqlite3_bind_int64(*read, 2, handle->db);
        if (sqlite3_step(*read) != SQLITE_ROW)
            return 0;
        handle->currentData = blobColumn(*read, 0);
        handle->dataGeneration = handle->conn->generation();
    }
    QList<Entry> entries;
    if (!parseEntries(handle->currentData, entries) || entries.size() > 0xFFFF)
        return 0;
    // Texts get a terminating NUL; every payload starts on an 8-byte boundary.
    auto padded = [](quint64 n) { return (n + 7) & ~quint64(7); };
    quint64 total = quint64(entries.size()) * sizeof(CEPROPVAL);
    for (const Entry& e : entries) {
        if (isCounted(propType(e.propid)))
            total += padded(e.length + (propType(e.propid) == CEVT_LPWSTR ? 2 : 0));
    }
    if (total > 0xFFFFFFFF)
        return 0;
    quint8* out = static_cast<quint8*>(allocBuffer(quint32(total)));
    if (!out && total)
        return 0;
    if (out)
        std::memset(out, 0, total);
    auto* props = reinterpret_cast<CEPROPVAL*>(out);
    quint8* tail = out + entries.size() * sizeof(CEPROPVAL);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        CEPROPVAL& prop = props[i];
        prop.propid = e.propid;
        switch (propType(e.propid)) {
        case CEVT_BOOL:
            prop.val.boolVal = (e.payload[0] | e.payload[1]) != 0;
            break;
        case CEVT_UI2:
            prop.val.uiVal = quint16(e.payload[0] | (e.payload[1] << 8));
            break;
        case CEVT_UI4:
            prop.val.ulVal = readU32(e.payload);
            break;
        case CEVT_FILETIME:
            prop.val.filetime = {readU32(e.payload), readU32(e.payload + 4)};
            break;
        case CEVT_LPWSTR: {
            auto* text = reinterpret_cast<char16_t*>(tail);
            for (quint32 c = 0; c < e.length / 2; ++c)
                text[c] = char16_t(e.payload[2 * c] | (e.payload[2 * c + 1] << 8));
            prop.val.lpwstr = text;
            tail += padded(e.length + 2);
            break;
        }
        case CEVT_BLOB:
            std::memcpy(tail, e.payload, e.length);
            prop.val.blob = {e.length, tail};
            tail += padded(e.length);
            break;
        }
    }
    count = quint16(entries.size());
    size = quint32(total);
    buffer = out;
    return handle->current;
}

CEOID ObjectStore::writeRecordProps(StoreHandle handle, CEOID oid,
                                    std::span<const CEPROPVAL> props) {
    const auto conn = handle ? handle->conn : connection();
    if (!handle || !conn->db()) {
        conn->writeFailed(handle ? conn->lastError() : conn->closedReason());
        return 0;
    }
    // Stored properties first (on overwrite), then each given one replaces its namesake.
    QList<QByteArray> merged;
    conn->pauseStreams();
    if (!conn->beginWrite())
        return 0;
    if (oid) {
        Use read(conn->statement("SELECT data FROM records WHERE oid = ?1 AND db = ?2"));
        QList<Entry> entries;
        QByteArray stored;
        bool found = false;
        if (read) {
            sqlite3_bind_int64(*read, 1, oid);
            sqlite3_bind_int64(*read, 2, handle->db);
            found = sqlite3_step(*read) == SQLITE_ROW;
            if (found)
                stored = blobColumn(*read, 0);
        }
        if (!found || !parseEntries(stored, entries)) {
            conn->writeFailed(read ? loadString(strid::StoreRecordGone) : conn->lastError());
            return 0;
        }
        for (const Entry& e : entries) {
            const auto* start =
                reinterpret_cast<const char*>(e.payload) - (isCounted(propType(e.propid)) ? 8 : 4);
            merged.append(
                QByteArray(start, e.payload + e.length - reinterpret_cast<const uchar*>(start)));
        }
    }
    for (const CEPROPVAL& prop : props) {
        QByteArray entry;
        if (!appendEntry(entry, prop)) {
            conn->writeFailed(loadString(strid::StoreBadProperty));
            return 0;
        }
        auto same = std::find_if(merged.begin(), merged.end(), [&](const QByteArray& m) {
            return readU32(reinterpret_cast<const uchar*>(m.constData())) == prop.propid;
        });
        if (same != merged.end())
            *same = entry;
        else
            merged.append(entry);
    }
    const QByteArray data = merged.join();
    QList<Entry> entries;
    parseEntries(data, entries);
    QByteArray keys[kMaxSortOrders];
    for (qsizetype i = 0; i < handle->sortOrders.size(); ++i)
        keys[i] = sortKey(entries, handle->sortOrders[i]);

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
    sqlite3_bind_int64(*write, 6, oid ? oid : conn->highestNewOid);
    sqlite3_bind_int64(*write, 7, handle->db);
    if (sqlite3_step(*write) != SQLITE_DONE) {
        conn->writeFailed(conn->lastError());
        return 0;
    }
    const qint64 written = oid ? oid : sqlite3_last_insert_rowid(conn->db());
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
    sqlite3_bind_int64(*erase, 1, oid);
    sqlite3_bind_int64(*erase, 2, handle->db);
    if (sqlite3_step(*erase) != SQLITE_DONE) {
        conn->writeFailed(conn->lastError());
        return false;
    }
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
    Use top(handle->conn->statement(sql));
    if (!top)
        return 0;
    sqlite3_bind_int64(*top, 1, handle->db);
    if (sqlite3_step(*top) != SQLITE_ROW || sqlite3_column_bytes(*top, 0) != 5)
        return 0;
    const auto* key = static_cast<const uchar*>(sqlite3_column_blob(*top, 0));
    return qint32((quint32(key[1]) << 24) | (quint32(key[2]) << 16) | (quint32(key[3]) << 8) |
                  quint32(key[4]));
}

void* ObjectStore::allocBuffer(quint32 size) {
    return sqlite3_malloc64(size);
}

void ObjectStore::freeBuffer(void* buffer) {
    sqlite3_free(buffer);
}
