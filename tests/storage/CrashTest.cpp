#include "StoreFixture.h"

#include "converter/Utf16File.h"
#include "platform/DataRoot.h"
#include "seeding/Seeding.h"
#include "storage/ExpenseDb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every field of an expense follows from its id and the version last written to it, so a
// record that is only partly written shows.
void fill(CExpenseDb& e, qint32 id, qint32 version) {
    e.expenseId = id;
    e.tripId = version + 1;
    e.item = QStringLiteral("item-%1-v%2").arg(id).arg(version);
    e.date = QStringLiteral("2003/05/%1").arg(version % 28 + 1, 2, 10, QLatin1Char('0'));
    e.payment = version % 7;
    e.amount = id * 1000 + version;
    e.currency = QStringLiteral("C%1").arg(version);
    e.note = QString(id % 40 * 25, QLatin1Char('n')) + QString::number(version);
    e.category = QStringLiteral("cat-%1").arg(version);
    e.receipt = quint16(version % 2);
}

struct Ack {
    qint32 id;
    qint32 version;
};

// Writes new expenses and overwrites older ones until killed; each write that returned is
// acknowledged on the pipe.
[[noreturn]] void writeBurst(int out, quint32 seed) {
    QRandomGenerator random(seed);
    CExpenseDb e;
    for (;;) {
        e.OpenOrCreate(0);
        Ack ack{0, 0};
        const qint32 top = e.MaxId();
        if (top > 0 && random.bounded(3) == 0) {
            ack.id = qint32(random.bounded(top)) + 1;
            e.expenseId = ack.id;
            if (e.Find() && e.ReadCurrent()) {
                ack.version = e.tripId; // the current version plus one
                fill(e, ack.id, ack.version);
                if (!e.Overwrite())
                    _exit(3);
            } else {
                ack.id = 0; // deleted earlier: nothing to acknowledge
            }
        } else {
            ack.id = top + 1;
            fill(e, ack.id, 0);
            if (!e.WriteNew())
                _exit(2);
        }
        if (ack.id && random.bounded(5) == 0) {
            e.Close();
            e.OpenOrCreate(0);
        }
        e.Close();
        if (ack.id && write(out, &ack, sizeof ack) != sizeof ack)
            _exit(4);
    }
}

using CrashTest = StoreFixture;

TEST_F(CrashTest, KilledWriterLeavesWholeRecordsAndKeepsAcknowledgedOnes) {
    {
        CExpenseDb create;
        create.OpenOrCreate();
    }
    ObjectStore::reopen();              // the child must not share the parent's connection
    QHash<qint32, qint32> acknowledged; // id -> lowest version it must have
    QRandomGenerator random(20030507);
    for (int round = 0; round < 30; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeBurst(fds[1], random.generate() + round);
        }
        close(fds[1]);
        const int before = int(random.bounded(1, 400));
        Ack ack;
        for (int n = 0; n < before && read(fds[0], &ack, sizeof ack) == sizeof ack; ++n)
            acknowledged[ack.id] = std::max(acknowledged.value(ack.id), ack.version);
        // A few microseconds more so the kill lands at varying points of a write.
        usleep(random.bounded(300));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself: " << WEXITSTATUS(status);
        while (read(fds[0], &ack, sizeof ack) == sizeof ack)
            acknowledged[ack.id] = std::max(acknowledged.value(ack.id), ack.version);
        close(fds[0]);

        ObjectStore::reopen();
        ASSERT_TRUE(ObjectStore::openDefault());
        CExpenseDb e;
        e.OpenOrCreate(0);
        QHash<qint32, qint32> found;
        for (CEOID oid = e.SeekFirst(); oid; oid = e.SeekNext()) {
            ASSERT_TRUE(e.ReadCurrent());
            CExpenseDb expected;
            fill(expected, e.expenseId, e.tripId - 1);
            ASSERT_EQ(e.item, expected.item);
            ASSERT_EQ(e.date, expected.date);
            ASSERT_EQ(e.payment, expected.payment);
            ASSERT_EQ(e.amount, expected.amount);
            ASSERT_EQ(e.currency, expected.currency);
            ASSERT_EQ(e.note, expected.note);
            ASSERT_EQ(e.category, expected.category);
            ASSERT_EQ(e.receipt, expected.receipt);
            ASSERT_FALSE(found.contains(e.expenseId));
            found[e.expenseId] = e.tripId - 1;
        }
        for (auto it = acknowledged.cbegin(); it != acknowledged.cend(); ++it) {
            ASSERT_TRUE(found.contains(it.key())) << "lost expense " << it.key();
            ASSERT_GE(found[it.key()], it.value()) << "lost overwrite of " << it.key();
        }
        ObjectStore::reopen();
    }
    EXPECT_GT(acknowledged.size(), 30);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

// Records of a database, -1 when it does not exist.
int recordCount(const char* name) {
    CEOID oid = 0;
    const StoreHandle handle = ObjectStore::openDatabase(oid, QString::fromLatin1(name), 0);
    if (handle == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    for (CEOID r = ObjectStore::seekFirst(handle); r; r = ObjectStore::seekNext(handle))
        ++count;
    ObjectStore::closeHandle(handle);
    return count;
}

// Runs the first start's record work in a child, killed after delay microseconds unless
// it ended before. True when the kill landed.
bool startKilledAfter(const QString& shipped, qint64 delay) {
    const pid_t child = fork();
    if (child == 0) {
        RunRecordStartup(shipped);
        _exit(0);
    }
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    while (timer.nsecsElapsed() / 1000 < delay) {
        if (waitpid(child, &status, WNOHANG) == child)
            return false;
        usleep(50);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

// A first start killed while it seeds leaves each database whole or not there at all (its
// import file still waiting), and the next start finishes the work.
TEST_F(CrashTest, FirstStartKilledWhileSeedingSeedsAgainAtTheNextStart) {
    QTemporaryDir shipped;
    QString currencies = "Code,Name,Rate\n";
    QString checklist = "Node,Parent,Image,Title\n";
    const int kCurrencies = 160;
    const int kNodes = 120;
    for (int i = 0; i < kCurrencies; ++i)
        currencies += QStringLiteral("C%1,Currency %1,%2\n").arg(i, 3, 10, QChar('0')).arg(i + 1);
    for (int i = 1; i <= kNodes; ++i)
        checklist += QStringLiteral("%1,%2,2,Entry %1\n").arg(i).arg(i / 2);
    ASSERT_TRUE(writeUtf16File(shipped.filePath("currency.txt"), currencies));
    ASSERT_TRUE(writeUtf16File(shipped.filePath("checklist.txt"), checklist));
    const QMap<QString, int> whole{{"QF_currency", kCurrencies},
                                   {"QF_checklist", kNodes},
                                   {"QF_trip", 1},
                                   {"QF_type", 1},
                                   {"QF_item", 2}};
    const auto freshRoot = [&] {
        ObjectStore::reopen();
        QDir(root()).removeRecursively();
        ASSERT_TRUE(DataRoot::set(root()));
    };

    // How long an unhindered first start takes here, so that the kills spread over it.
    freshRoot();
    QElapsedTimer timer;
    timer.start();
    ASSERT_FALSE(startKilledAfter(shipped.path(), 20'000'000));
    const qint64 span = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);

    QRandomGenerator random(20030508);
    QStringList faults;
    int landed = 0;
    const int rounds = qEnvironmentVariableIntValue("ROAMWISE_CRASH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("ROAMWISE_CRASH_ROUNDS")
                           : 30;
    for (int round = 0; round < rounds; ++round) {
        freshRoot();
        landed += startKilledAfter(shipped.path(), qint64(random.bounded(quint64(span))));
        ObjectStore::reopen();
        for (auto it = whole.cbegin(); it != whole.cend(); ++it) {
            const int found = recordCount(qPrintable(it.key()));
            // Missing is sound: its import file stays (or is installed again) for the next.
            if (found != it.value() && found != -1)
                faults << QStringLiteral("round %1: %2 holds %3 records")
                              .arg(round)
                              .arg(it.key())
                              .arg(found);
        }
        RunRecordStartup(shipped.path());
        for (auto it = whole.cbegin(); it != whole.cend(); ++it) {
            const int found = recordCount(qPrintable(it.key()));
            if (found != it.value())
                faults << QStringLiteral("round %1, next start: %2 holds %3 records")
                              .arg(round)
                              .arg(it.key())
                              .arg(found);
        }
    }
    std::printf("seeding: %d rounds, %d kills during the start, %lld faults\n", rounds, landed,
                static_cast<long long>(faults.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GT(landed, 0);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

} // namespace
