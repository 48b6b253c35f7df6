#pragma once

#include "platform/ObjectStore.h"
#include "platform/StoreCheckMark.h"
#include "platform/StoreQuarantine.h"
#include "platform/StoreReport.h"
#include "platform/StoreSchema.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <sqlite3.h>

// The one connection of this process to the store file of its data root: cached
// statements, the transaction of each write or group of writes, waiting for another
// program's write lock, and reporting a failed write once.
namespace store {

QByteArray blobColumn(sqlite3_stmt* stmt, int column);
// The first value of a one-row query, or the error code of the step.
int queryInt(sqlite3* db, const char* sql, qint64& value);
// Hands a report to the sink the program installed, if any.
void report(StoreReport::Kind kind, const QString& path, const QString& reason,
            const QString& aside = QString());
void setReportSink(StoreReportSink sink);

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
    explicit Connection(QString root);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const QString& root() const { return m_root; }
    QString path() const;
    sqlite3* db() const { return m_db; }
    // Bumped by every write, so a cursor knows whether the record it fetched is still current.
    quint64 generation() const { return m_generation; }

    // Opens the file; a damaged one is set aside and a file that cannot be used reported.
    void start();

    sqlite3_stmt* statement(const QByteArray& sql);
    // Runs a cached statement that returns no rows.
    bool run(const char* sql);
    bool exec(const char* sql);

    // Cursors whose walk query is running; stopped before every write, so that no read is
    // pending while the connection writes.
    QSet<StoreCursor*> streams;
    // New records are numbered past every record this run has written, so that an object id
    // a caller still holds never comes back for another record after a delete.
    qint64 highestNewOid = 0;
    void pauseStreams();
    bool waitWhenBusy = true;

    QString lastError() const;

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
    // The calls of ObjectStore::beginTransaction, beginTransactionIfFree, commitTransaction
    // and rollbackTransaction.
    bool beginGroup();
    bool beginGroupIfFree(bool& busy);
    bool commitGroup();
    void rollbackGroup();

    // Starts the transaction of one write, unless a group already holds one.
    bool beginWrite();
    bool commitWrite();

    // Why a write without an open database fails.
    QString closedReason() const;

    // Reported once; further failures stay quiet until a write succeeds again.
    void writeFailed(const QString& reason);

private:
    static int waitWhileBusy(void* self, int attempt);
    FileState openFile(QString& reason);
    void closeDb();

    QString m_root;
    // Locked shared while this connection uses the store and exclusively while a damaged
    // file is moved aside: a file another process has open as a store is never taken away
    // from it.
    RootGuard m_guard;
    CheckMark m_mark;
    bool m_alone = true; // no other process had the store open when this one opened it
    bool m_opened = false;
    quint64 m_damageAtOpen = 0; // how much damage SQLite had met in this run by then
    sqlite3* m_db = nullptr;
    QHash<QByteArray, sqlite3_stmt*> m_statements;
    quint64 m_generation = 0;
    bool m_failureReported = false;
    QString m_unavailableReason;
    QElapsedTimer m_busySince;
    bool m_waitTold = false;
};

// The connection of the current data root, opened (and started) when the root changed.
std::shared_ptr<Connection> connection();
// Lets go of the current connection; handles still open keep theirs.
void dropConnection();

} // namespace store
