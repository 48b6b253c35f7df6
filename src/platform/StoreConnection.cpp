#include "platform/StoreConnection.h"

#include "platform/DataRoot.h"
#include "platform/PrivateFiles.h"
#include "platform/StoreCursor.h"
#include "resources/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace store {

namespace {

// How long a write waits for another program's, and after how long it says so.
constexpr qint64 kBusyWaitMs = ObjectStore::kWriteWaitSeconds * 1000;
constexpr qint64 kBusyTellMs = 500;

const QString kStoreFile = QStringLiteral("ObjectStore.db");

// SQLite logs each damage it meets, whatever the call that met it tells its caller: a run
// that met any lets the next open check the file. A log can only be set before SQLite
// starts, so it is set when this file is initialised, before any code runs.
std::atomic<quint64> damageMet{0};
void noteLogged(void*, int code, const char*) {
    if (isDamageCode(code))
        damageMet.fetch_add(1, std::memory_order_relaxed);
}
const bool damageHeard = sqlite3_config(SQLITE_CONFIG_LOG, noteLogged, nullptr) == SQLITE_OK;
StoreReportSink reportSink;
std::shared_ptr<Connection> currentConnection;

} // namespace

QByteArray blobColumn(sqlite3_stmt* stmt, int column) {
    return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                      sqlite3_column_bytes(stmt, column));
}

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

void report(StoreReport::Kind kind, const QString& path, const QString& reason,
            const QString& aside) {
    if (reportSink)
        reportSink(StoreReport{kind, path, reason, aside});
}

void setReportSink(StoreReportSink sink) {
    reportSink = std::move(sink);
}

Connection::Connection(QString root)
    : m_root(std::move(root)), m_guard(m_root), m_mark(QDir(m_root).filePath(kStoreFile)) {}

Connection::~Connection() {
    closeDb();
    if (!m_opened)
        return;
    if (!damageHeard || damageMet.load() != m_damageAtOpen)
        m_mark.forget();
    else if (m_guard.lock(LOCK_EX | LOCK_NB)) // the last one out records the file it leaves
        m_mark.closedCleanly();
}

QString Connection::path() const {
    return QDir(m_root).filePath(kStoreFile);
}

sqlite3_stmt* Connection::statement(const QByteArray& sql) {
    if (!m_db)
        return nullptr;
    sqlite3_stmt*& stmt = m_statements[sql];
    if (!stmt && sqlite3_prepare_v3(m_db, sql.constData(), int(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        stmt = nullptr;
    }
    return stmt;
}

bool Connection::run(const char* sql) {
    Use stmt(statement(QByteArray::fromRawData(sql, qsizetype(strlen(sql)))));
    return stmt && sqlite3_step(*stmt) == SQLITE_DONE;
}

bool Connection::exec(const char* sql) {
    return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Connection::pauseStreams() {
    const auto paused = streams;
    for (StoreCursor* cursor : paused)
        cursor->stopStream();
}

QString Connection::lastError() const {
    if (!m_db)
        return m_unavailableReason;
    if ((sqlite3_errcode(m_db) & 0xFF) == SQLITE_BUSY)
        return loadString(strid::StoreBusy).arg(ObjectStore::kWriteWaitSeconds);
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

bool Connection::beginGroup() {
    if (group != Group::None || !m_db)
        return false;
    pauseStreams();
    if (!run("BEGIN IMMEDIATE")) {
        writeFailed(lastError());
        return false;
    }
    group = Group::Open;
    return true;
}

bool Connection::beginGroupIfFree(bool& busy) {
    busy = false;
    if (group != Group::None || !m_db)
        return false;
    pauseStreams();
    waitWhenBusy = false;
    const bool begun = run("BEGIN IMMEDIATE");
    waitWhenBusy = true;
    busy = !begun && (sqlite3_errcode(m_db) & 0xFF) == SQLITE_BUSY;
    if (begun)
        group = Group::Open;
    return begun;
}

bool Connection::commitGroup() {
    const bool open = group == Group::Open;
    group = Group::None;
    if (!open) {
        rollbackGroup();
        return false;
    }
    pauseStreams();
    if (!run("COMMIT")) {
        writeFailed(lastError());
        return false;
    }
    writeSucceeded();
    return true;
}

void Connection::rollbackGroup() {
    group = Group::None;
    pauseStreams();
    if (m_db && sqlite3_get_autocommit(m_db) == 0) {
        exec("ROLLBACK");
        invalidateReads(); // what cursors fetched inside is gone
    }
}

bool Connection::beginWrite() {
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

bool Connection::commitWrite() {
    if (group == Group::Open)
        return true;
    if (!run("COMMIT")) {
        writeFailed(lastError());
        return false;
    }
    return true;
}

QString Connection::closedReason() const {
    return m_db && sqlite3_db_readonly(m_db, "main") == 1 ? loadString(strid::StoreReadOnly)
                                                          : loadString(strid::StoreDatabaseClosed);
}

void Connection::writeFailed(const QString& reason) {
    if (m_db && sqlite3_get_autocommit(m_db) == 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    if (group == Group::Open)
        group = Group::Failed;
    if (m_failureReported)
        return;
    m_failureReported = true;
    report(StoreReport::Kind::WriteFailed, path(), reason);
}

// SQLite's busy handler: waits up to kBusyWaitMs for another program's write lock and, once
// a wait lasts, reports what it waits for (once per wait).
int Connection::waitWhileBusy(void* self, int attempt) {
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

void Connection::closeDb() {
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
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
    const bool check = m_mark.needsCheck(m_alone);
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        return failedFile(m_db, rc, reason);
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_handler(m_db, &Connection::waitWhileBusy, this);
    const FileState state = prepareFile(m_db, reason, check);
    if (check && state == FileState::Ok)
        m_mark.checked();
    else if (state == FileState::Damaged)
        m_mark.forget(); // the next look checks again, whatever closing it leaves
    if (state == FileState::Ok) {
        // Without waiting: a start that only reads never waits for another program's write.
        waitWhenBusy = false;
        upgradeFile(m_db);
        waitWhenBusy = true;
    }
    return state;
}

void Connection::start() {
    m_damageAtOpen = damageMet.load();
    // A folder that cannot be locked at all counts as unshared: a log left there is then
    // taken for one a process left behind.
    m_alone = m_guard.lock(LOCK_EX | LOCK_NB) || errno != EWOULDBLOCK;
    m_guard.lock(LOCK_SH);
    QString reason;
    FileState state = openFile(reason);
    if (state == FileState::Damaged) {
        closeDb();
        struct stat damaged {};
        ::stat(QFile::encodeName(path()).constData(), &damaged);
        const bool sole = m_guard.waitForSoleUse(path(), damaged);
        // Look again: what is there now may be the new store of another process.
        reason.clear();
        state = openFile(reason);
        if (state == FileState::Damaged) {
            closeDb();
            QString aside;
            if (sole && moveAside(path(), aside)) {
                report(StoreReport::Kind::MovedAside, path(), reason, aside);
                reason.clear();
                state = openFile(reason);
            } else {
                m_guard.lock(LOCK_SH);
                report(StoreReport::Kind::DamagedKept, path(), reason);
                m_unavailableReason = reason;
                return;
            }
        }
        m_guard.lock(LOCK_SH);
    }
    if (state != FileState::Ok) {
        closeDb();
        m_unavailableReason = reason;
        report(StoreReport::Kind::Unreadable, path(), reason);
        return;
    }
    m_opened = true;
}

std::shared_ptr<Connection> connection() {
    const QString root = DataRoot::path();
    if (!currentConnection || currentConnection->root() != root) {
        currentConnection = std::make_shared<Connection>(root);
        currentConnection->start();
    }
    return currentConnection;
}

void dropConnection() {
    currentConnection.reset();
}

} // namespace store
