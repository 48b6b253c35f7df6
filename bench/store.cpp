// The object store and the record layer against raw SQLite doing the same work on a plain
// table: walking 100 000 expenses in tripId order, 10 000 seeks by expenseId (each reading
// the record), and 10 000 new expenses each numbered from the current maximum.

#include "BenchmarkMain.h"
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ExpenseDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// This is also the highest expenseId in the seek benchmarks, which draw their keys from the ids
// the walk benchmarks would visit.
constexpr int kWalkRecords = 100000;
constexpr int kSeeks = 10000;
constexpr int kInserts = 10000;

// The raw benchmarks decode rows into this, so they too pay for building five strings per record
// instead of just stepping over the row.
struct Expense {
    qint32 expenseId, tripId;
    QString item, date;
    qint32 payment, amount;
    QString currency, note, category;
    quint16 receipt;
};

// The values depend on id alone, which gives both stores equal data without sharing a list. For id
// 100: tripId is 100 % 37 + 1 = 27, the date is 2003/05/17, payment is 2, amount is 1000 and
// receipt is 0.
void fill(CExpenseDb& e, int id) {
    e.expenseId = id;
    e.tripId = id % 37 + 1;
    e.item = QStringLiteral("Taxi to the airport");
    e.date = QStringLiteral("2003/05/%1").arg(id % 28 + 1, 2, 10, QLatin1Char('0'));
    e.payment = id % 7;
    e.amount = id * 10;
    e.currency = QStringLiteral("JPY");
    e.note = QStringLiteral("receipt in the blue folder");
    e.category = QStringLiteral("Transport");
    e.receipt = id % 2;
}

// A data root of its own, filled with count expenses through the record layer.
class StoreRoot {
public:
    // The root must point at the temporary folder before the store is reopened, so that the
    // default store is opened there. A count of 0 still runs OpenOrCreate but writes no records.
    explicit StoreRoot(int count) {
        DataRoot::set(m_dir.path());
        ObjectStore::reopen();
        ObjectStore::openDefault();
        CExpenseDb e;
        e.OpenOrCreate();
        for (int id = 1; id <= count; ++id) {
            fill(e, id);
            e.WriteNew();
        }
    }
    // The body runs before m_dir is destroyed, so the store is reopened while its folder still
    // exists.
    ~StoreRoot() { ObjectStore::reopen(); }

private:
    QTemporaryDir m_dir;
};

// The same expenses in a plain SQLite table with an index per sort order.
class RawDb {
public:
    explicit RawDb(int count) {
        sqlite3_open(QFile::encodeName(QDir(m_dir.path()).filePath("raw.db")).constData(), &db);
        // With WAL and synchronous=NORMAL a commit does not wait for a disk sync. That matters
        // here because no transaction is opened: each insert is a commit of its own.
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec("CREATE TABLE expense(expenseId INTEGER, tripId INTEGER, item TEXT, date TEXT, "
             "payment INTEGER, amount INTEGER, currency TEXT, note TEXT, category TEXT, "
             "receipt INTEGER)");
        // The indexes exist before the first insert, so inserts pay for keeping them up to date.
        // expenseId is an ordinary indexed column, neither unique nor the row id.
        exec("CREATE INDEX e0 ON expense(expenseId)");
        exec("CREATE INDEX e1 ON expense(tripId)");
        exec("CREATE INDEX e3 ON expense(date)");
        // Preparing comes after the table is created, since SQLite resolves table and column names
        // at this point. The parameters follow the column order.
        insert = prepare("INSERT INTO expense VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        maxId = prepare("SELECT max(expenseId) FROM expense");
        byId = prepare("SELECT * FROM expense WHERE expenseId = ?1 LIMIT 1");
        byTrip = prepare("SELECT * FROM expense ORDER BY tripId");
        for (int id = 1; id <= count; ++id)
            add(id);
    }
    ~RawDb() {
        // Statements go before the connection: sqlite3_close refuses with SQLITE_BUSY while one is
        // still open. Finalizing a null statement does nothing.
        for (sqlite3_stmt* s : {insert, maxId, byId, byTrip})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void add(int id) {
        CExpenseDb e;
        fill(e, id);
        sqlite3_bind_int(insert, 1, e.expenseId);
        sqlite3_bind_int(insert, 2, e.tripId);
        bindText(3, e.item);
        bindText(4, e.date);
        sqlite3_bind_int(insert, 5, e.payment);
        sqlite3_bind_int(insert, 6, e.amount);
        bindText(7, e.currency);
        bindText(8, e.note);
        bindText(9, e.category);
        sqlite3_bind_int(insert, 10, e.receipt);
        // The reset makes the statement ready for the next call; binding to one that has been
        // stepped but not reset is an error in SQLite.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement must be standing on a row. Columns count from 0 here while parameters count
    // from 1, so expenseId is parameter 1 in add() but column 0.
    static void read(sqlite3_stmt* s, Expense& e) {
        auto text = [&](int c) {
            // SQLite gives the length in bytes, two for a UTF-16 unit: the item text's 38 bytes
            // make 19 characters. The QString is a copy, because SQLite's buffer does not outlast
            // the next step or reset.
            return QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(s, c)),
                                      sqlite3_column_bytes16(s, c) / 2);
        };
        e.expenseId = sqlite3_column_int(s, 0);
        e.tripId = sqlite3_column_int(s, 1);
        e.item = text(2);
        e.date = text(3);
        e.payment = sqlite3_column_int(s, 4);
        e.amount = sqlite3_column_int(s, 5);
        e.currency = text(6);
        e.note = text(7);
        e.category = text(8);
        e.receipt = quint16(sqlite3_column_int(s, 9));
    }

    sqlite3* db = nullptr;
    sqlite3_stmt *insert, *maxId, *byId, *byTrip;

private:
    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    }
    void bindText(int i, const QString& t) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string need not live until
        // the step. The length is in bytes, hence the doubling.
        sqlite3_bind_text16(insert, i, t.utf16(), int(t.size() * 2), SQLITE_TRANSIENT);
    }
    QTemporaryDir m_dir;
};

void BM_StoreWalkByTrip(benchmark::State& state) {
    StoreRoot root(kWalkRecords);
    for (auto _ : state) {
        CExpenseDb e;
        e.OpenOrCreate(1);
        int seen = 0;
        // A zero id ends the walk. A record that is found but cannot be read does not count, so
        // the check below catches that as well.
        for (CEOID oid = e.SeekFirst(); oid; oid = e.SeekNext())
            seen += e.ReadCurrent();
        if (seen != kWalkRecords)
            state.SkipWithError("walk missed records");
    }
}

void BM_RawWalkByTrip(benchmark::State& state) {
    RawDb raw(kWalkRecords);
    for (auto _ : state) {
        Expense e;
        int seen = 0;
        while (sqlite3_step(raw.byTrip) == SQLITE_ROW) {
            RawDb::read(raw.byTrip, e);
            ++seen;
        }
        // Rewinds the query for the next iteration. An SQLite error also ends the loop above, and
        // shows up as a short count.
        sqlite3_reset(raw.byTrip);
        if (seen != kWalkRecords)
            state.SkipWithError("walk missed records");
    }
}

void BM_StoreFindByKey(benchmark::State& state) {
    StoreRoot root(kWalkRecords);
    for (auto _ : state) {
        // The fixed seed, renewed in each iteration, makes this and the raw benchmark ask for the
        // same ids in the same order. bounded() gives 0 to 99999, so adding 1 covers the ids 1 to
        // 100000 that were written.
        QRandomGenerator random(7);
        CExpenseDb e;
        e.OpenOrCreate(0);
        for (int i = 0; i < kSeeks; ++i) {
            e.expenseId = qint32(random.bounded(kWalkRecords)) + 1;
            if (!e.Find() || !e.ReadCurrent())
                state.SkipWithError("seek failed");
        }
    }
}

void BM_RawFindByKey(benchmark::State& state) {
    RawDb raw(kWalkRecords);
    for (auto _ : state) {
        QRandomGenerator random(7);
        Expense e;
        for (int i = 0; i < kSeeks; ++i) {
            sqlite3_bind_int(raw.byId, 1, qint32(random.bounded(kWalkRecords)) + 1);
            if (sqlite3_step(raw.byId) != SQLITE_ROW)
                state.SkipWithError("seek failed");
            // The row must be copied out before the reset, which ends access to its columns.
            RawDb::read(raw.byId, e);
            sqlite3_reset(raw.byId);
        }
    }
}

void BM_StoreInsertWithMaxId(benchmark::State& state) {
    for (auto _ : state) {
        // Each iteration starts from an empty store, so the ids and the growth of the data are
        // alike in every one; building it is kept out of the time.
        state.PauseTiming();
        StoreRoot root(0);
        state.ResumeTiming();
        CExpenseDb e;
        e.OpenOrCreate(0);
        for (int i = 0; i < kInserts; ++i) {
            fill(e, e.MaxId() + 1);
            if (!e.WriteNew())
                state.SkipWithError("write failed");
        }
    }
}

void BM_RawInsertWithMaxId(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RawDb raw(0);
        state.ResumeTiming();
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_step(raw.maxId);
            // On an empty table max() still returns one row, holding NULL, which reads as 0; the
            // first expense is therefore number 1.
            const int next = sqlite3_column_int(raw.maxId, 0) + 1;
            sqlite3_reset(raw.maxId);
            raw.add(next);
        }
    }
}

} // namespace

BENCHMARK(BM_StoreWalkByTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawWalkByTrip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreFindByKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFindByKey)->Unit(benchmark::kMillisecond);
// A fixed count stops the library from adding iterations to reach its minimum time, each of which
// would need another untimed setup.
BENCHMARK(BM_StoreInsertWithMaxId)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawInsertWithMaxId)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    return runBenchmarks<QCoreApplication>(argc, argv);
}
