// The store file carries the version of its tables: a new store gets this program's, a
// store of an earlier version is brought up to it with its records, and one of a newer
// version is left alone.
#include "StoreFixture.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {

using StoreVersionTest = StoreFixture;

// Reads or sets the file's version from outside, as another program would.
qint64 fileVersion(const QString& set = QString()) {
    sqlite3* db = nullptr;
    qint64 version = -1;
    if (sqlite3_open(QFile::encodeName(ObjectStore::filePath()).constData(), &db) == SQLITE_OK) {
        if (!set.isEmpty())
            sqlite3_exec(db, qPrintable(QStringLiteral("PRAGMA user_version = ") + set), nullptr,
                         nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            version = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return version;
}

// Two trips in a store, closed, with the version set from outside.
void storeOfVersion(const QString& version) {
    ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
    ASSERT_TRUE(addTrip(QStringLiteral("Paris"), 2));
    ObjectStore::reopen();
    ASSERT_EQ(fileVersion(version), version.toLongLong());
}

const QStringList kTrips = {QStringLiteral("Paris"), QStringLiteral("Tokyo")};

TEST_F(StoreVersionTest, ANewStoreHasThisVersion) {
    EXPECT_TRUE(ObjectStore::openDefault());
    ObjectStore::reopen();
    EXPECT_EQ(fileVersion(), 1);
}

TEST_F(StoreVersionTest, AStoreOfAnEarlierVersionIsUpgradedWithItsRecords) {
    storeOfVersion(QStringLiteral("0"));
    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_EQ(fileVersion(), 1);
    EXPECT_EQ(tripNames(), kTrips);
    EXPECT_TRUE(addTrip(QStringLiteral("Rome"), 3));
    EXPECT_TRUE(ui.boxes().isEmpty());
}

// One that cannot be written now is read as it is and upgraded at a later start.
TEST_F(StoreVersionTest, AReadOnlyStoreOfAnEarlierVersionIsReadAsItIs) {
    storeOfVersion(QStringLiteral("0"));
    {
        ReadOnlyFile guard(ObjectStore::filePath());
        if (!guard.works())
            GTEST_SKIP() << "this file system cannot make a file read-only for this user";
        EXPECT_TRUE(ObjectStore::openDefault());
        EXPECT_EQ(tripNames(), kTrips);
        EXPECT_EQ(fileVersion(), 0);
        ObjectStore::reopen();
    }
    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_EQ(fileVersion(), 1);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

// A newer version may keep its records otherwise: the store is neither read nor written,
// nor taken for damaged; the user hears why once.
TEST_F(StoreVersionTest, AStoreOfANewerVersionIsLeftAsItIs) {
    storeOfVersion(QStringLiteral("2"));
    const QByteArray before = readAll(ObjectStore::filePath());

    EXPECT_FALSE(ObjectStore::openDefault());
    ASSERT_EQ(ui.boxes().size(), 1);
    const QString told = ui.boxes()[0].text;
    EXPECT_TRUE(told.contains(ObjectStore::filePath())) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("newer version"))) << told.toStdString();
    EXPECT_TRUE(tripNames().isEmpty());
    EXPECT_FALSE(addTrip(QStringLiteral("Rome"), 3));
    EXPECT_EQ(ui.boxes().size(), 2);
    ObjectStore::reopen();

    EXPECT_EQ(readAll(ObjectStore::filePath()), before);
    EXPECT_TRUE(QDir(root()).entryList({QStringLiteral("ObjectStore.db.*")}).isEmpty());
    EXPECT_EQ(fileVersion(QStringLiteral("1")), 1);
    EXPECT_EQ(tripNames(), kTrips);
}

} // namespace
