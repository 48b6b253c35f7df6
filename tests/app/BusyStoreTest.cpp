// Terminal commands while another program holds the store's write lock: one that only
// reads neither waits nor reports a change lost; one that writes says what it waits for
// and goes on once the lock is free.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class BusyStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        QProcess first;
        start(first, {"trips"}); // the first start seeds the store
        ASSERT_TRUE(first.waitForFinished(20000));
        ASSERT_EQ(first.exitCode(), 0);
        ASSERT_EQ(
            sqlite3_open(QFile::encodeName(home.filePath("ObjectStore.db")).constData(), &other),
            SQLITE_OK);
        // Another program in the middle of a long write.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(other); }

    void start(QProcess& program, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ROAMWISE_HOME");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ROAMWISE_BINARY),
                      QStringList{"--home", home.path()} + arguments);
    }

    QTemporaryDir home;
    sqlite3* other = nullptr;
};

TEST_F(BusyStoreTest, AReadingCommandNeitherWaitsNorReportsALostChange) {
    // Expenses, plans and city notes have no database yet: reading them makes none.
    const QStringList commands[] = {{"trips"},     {"expenses", "Tokyo"}, {"summary", "1"},
                                    {"checklist"}, {"city", "Tokyo"},     {"clocks", "Tokyo"}};
    for (const QStringList& command : commands) {
        QProcess reading;
        start(reading, command);
        ASSERT_TRUE(reading.waitForFinished(20000));
        const QByteArray said = reading.readAllStandardError();
        EXPECT_EQ(reading.exitCode(), 0) << said.toStdString();
        EXPECT_EQ(said.toStdString(), "")
            << command.join(' ').toStdString() << " waited on the write lock or reported a change";
    }
    QProcess trips;
    start(trips, {"trips"});
    ASSERT_TRUE(trips.waitForFinished(20000));
    EXPECT_EQ(trips.readAllStandardOutput().toStdString(), "1\tTokyo\n");
}

TEST_F(BusyStoreTest, AWritingCommandSaysWhatItWaitsForAndGoesOnWhenTheLockIsFree) {
    QProcess addTrip;
    addTrip.setReadChannel(QProcess::StandardError);
    start(addTrip, {"add-trip", "Paris"});
    QByteArray said;
    while (!said.contains("waiting") && addTrip.waitForReadyRead(10000))
        said += addTrip.readAllStandardError();
    EXPECT_TRUE(said.contains("waiting for another program to finish writing to the record store"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("ObjectStore.db")) << said.toStdString();
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(addTrip.waitForFinished(20000));
    said += addTrip.readAllStandardError();
    EXPECT_EQ(addTrip.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(addTrip.readAllStandardOutput().toStdString(), "2\n");
    EXPECT_FALSE(said.contains("lost")) << said.toStdString();
}

} // namespace
