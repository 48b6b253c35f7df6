#include "StoreFixture.h"

#include "app/StoreMessages.h"
#include "storage/ExpenseDb.h"
#include "storage/TripDb.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

// A store with enough trips to span many pages, closed so that everything is in the file.
void fillStore() {
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(addTrip(QStringLiteral("Trip %1 ").arg(i) + QString(40, QChar('x')), i));
    ObjectStore::reopen();
}

using StoreFailureTest = StoreFixture;

struct Damage {
    const char* what;
    void (*apply)(const QString& path);
};

const Damage damages[] = {
    {"garbage", [](const QString& path) { writeAll(path, QByteArray(5000, 'g')); }},
    {"trashed page",
     [](const QString& path) {
         fillStore();
         QByteArray bytes = readAll(path);
         ASSERT_GT(bytes.size(), 8 * 4096);
         for (int i = 3 * 4096; i < 5 * 4096; ++i)
             bytes[i] = char(0xA5);
         writeAll(path, bytes);
     }},
    {"another program's database",
     [](const QString& path) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
         sqlite3_exec(db, "CREATE TABLE notes(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

// A damaged file is kept, byte for byte, under a new name, the user is told once where it
// went, and a fresh store takes its place.
TEST_F(StoreFailureTest, DamagedFileIsMovedAsideAndANewStoreStarts) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        ObjectStore::reopen();
        QDir(root()).removeRecursively();
        QDir().mkpath(root());
        const QString path = ObjectStore::filePath();
        damage.apply(path);
        const QByteArray original = readAll(path);
        const qsizetype before = ui.boxes().size();

        EXPECT_TRUE(ObjectStore::openDefault());
        ASSERT_EQ(ui.boxes().size(), before + 1);
        const QString message = ui.boxes().last().text;
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        const QStringList aside =
            QDir(root()).entryList({QStringLiteral("ObjectStore.db.damaged-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(message.contains(aside[0])) << message.toStdString();
        EXPECT_EQ(readAll(QDir(root()).filePath(aside[0])), original);

        EXPECT_TRUE(tripNames().isEmpty());
        EXPECT_TRUE(addTrip(QStringLiteral("Fresh"), 1));
        ObjectStore::reopen();
        EXPECT_EQ(tripNames(), QStringList{QStringLiteral("Fresh")});
        EXPECT_EQ(ui.boxes().size(), before + 1);
    }
}

// A path that cannot be opened at all is left alone; saving then fails and says so once.
TEST_F(StoreFailureTest, UnreadableFileIsLeftAloneAndWritesFailLoudlyOnce) {
    const QString path = ObjectStore::filePath();
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_FALSE(ObjectStore::openDefault());
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(path));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());

    CExpenseDb expense;
    EXPECT_FALSE(expense.OpenOrCreate());
    expense.expenseId = expense.MaxId() + 1;
    EXPECT_EQ(expense.expenseId, 1);
    EXPECT_FALSE(expense.WriteNew());
    EXPECT_FALSE(expense.WriteNew());
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_TRUE(ui.boxes()[1].text.contains(path));
    expense.DeleteTripExpenses(); // nothing to find: returns
}

// The store only reports: what the user hears is up to the sink the start-up installed.
TEST_F(StoreFailureTest, TheStoreReportsToItsSinkAndShowsNothingItself) {
    QList<StoreReport> reports;
    struct Restore {
        ~Restore() { showStoreReports(); }
    } restore;
    ObjectStore::setReportSink([&](const StoreReport& report) { reports << report; });
    const QString path = ObjectStore::filePath();
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    EXPECT_FALSE(ObjectStore::openDefault());
    EXPECT_FALSE(addTrip(QStringLiteral("Tokyo"), 1));
    EXPECT_FALSE(addTrip(QStringLiteral("Osaka"), 2));

    EXPECT_TRUE(ui.boxes().isEmpty());
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0].kind, StoreReport::Kind::Unreadable);
    EXPECT_EQ(reports[1].kind, StoreReport::Kind::WriteFailed);
    for (const StoreReport& report : reports) {
        EXPECT_EQ(report.path, path);
        EXPECT_FALSE(report.reason.isEmpty());
    }
}

TEST_F(StoreFailureTest, ReadOnlyFileReadsButRefusesWritesOnce) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    CExpenseDb expense;
    expense.OpenOrCreate(1);
    for (int i = 1; i <= 3; ++i) {
        expense.expenseId = i;
        expense.tripId = 1;
        ASSERT_TRUE(expense.WriteNew());
    }
    expense.Close();
    ObjectStore::reopen();
    ReadOnlyFile guard(ObjectStore::filePath());
    if (!guard.works())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";

    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_EQ(tripNames(), QStringList{QStringLiteral("Tokyo")});
    EXPECT_FALSE(addTrip(QStringLiteral("Osaka"), 2));
    EXPECT_FALSE(addTrip(QStringLiteral("Kyoto"), 3));
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(ObjectStore::filePath()));
    // Deleting a trip's expenses stops at the first refused delete.
    expense.OpenOrCreate(1);
    expense.tripId = 1;
    EXPECT_FALSE(expense.DeleteTripExpenses());
    EXPECT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(expense.MaxId(), 3);
    EXPECT_EQ(tripNames(), QStringList{QStringLiteral("Tokyo")});
}

// A database that a read-only store cannot create is reported as read-only, not as closed.
TEST_F(StoreFailureTest, ReadOnlyStoreSaysItIsReadOnly) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ObjectStore::reopen();
    ReadOnlyFile guard(ObjectStore::filePath());
    if (!guard.works())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    CExpenseDb expense;
    EXPECT_FALSE(expense.OpenOrCreate());
    expense.expenseId = 1;
    EXPECT_FALSE(expense.WriteNew());
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains("read-only")) << ui.boxes()[0].text.toStdString();
}

// A disk that fills up: the write that does not fit fails loudly, the earlier ones stay,
// and the file is whole afterwards.
TEST_F(StoreFailureTest, FullDiskFailsTheWriteAndKeepsTheStoreWhole) {
    ASSERT_TRUE(addTrip(QStringLiteral("first"), 1));
    int written = 1;
    {
        const FileSizeLimit full(256 * 1024);
        while (written < 1000 &&
               addTrip(QStringLiteral("trip %1 ").arg(written) + QString(2000, 'y'), written + 1))
            ++written;
    }
    ASSERT_LT(written, 1000);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(ObjectStore::filePath()));

    ObjectStore::reopen();
    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(tripNames().size(), written);
    EXPECT_TRUE(addTrip(QStringLiteral("after"), written + 1));
}

} // namespace
