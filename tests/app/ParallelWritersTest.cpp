// Terminal commands and a window writing to one data root at the same moment: every number
// they take stays unique, every name is made once, and every record written is listed.
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "storage/ExpenseDb.h"
#include "storage/ItemDb.h"
#include "storage/TripDb.h"
#include "storage/TypeDb.h"
#include "support/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

// Each writer index starts four scripts, so 8 writers and the one window make 33 processes at
// once. The totals checked later follow from these two numbers, so changing either moves them
// along.
constexpr int kWriters = 8;
constexpr int kExpensesPerLoop = 20;

// Scripts are started without waiting, then collected together by finishAll, while command runs
// the program alone and blocks. The test uses command before and after the crowded part, never
// during it.
class ParallelWritersTest : public ::testing::Test {
protected:
    struct Run {
        std::unique_ptr<QProcess> process;
        QString what;
    };

    // Starts a shell script whose $B is the program and $H the data root.
    void startScript(const QString& what, const QString& script) {
        // The process sits behind a pointer because a QProcess can't be moved when the vector
        // grows. The reference is good only until the next emplace_back.
        auto& run = runs.emplace_back(Run{std::make_unique<QProcess>(), what});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ROAMWISE_HOME");
        env.insert("B", QStringLiteral(ROAMWISE_BINARY));
        // Paths travel as environment variables and the scripts quote them, so a space in either
        // one doesn't split an argument.
        env.insert("H", home.path());
        run.process->setProcessEnvironment(env);
        run.process->start("/bin/sh", {"-c", script});
    }

    // Waits for every run; the exit code and standard output of each, by what it was.
    void finishAll() {
        // All scripts are already running by now, so waiting for them in turn doesn't serialise
        // them. The 60 seconds count from the moment a run's turn comes.
        for (Run& run : runs) {
            if (!run.process->waitForFinished(60000)) {
                run.process->kill();
                run.process->waitForFinished();
                ADD_FAILURE() << run.what.toStdString() << " did not end";
            }
            // Results are filed by name, so two runs with the same name would overwrite each
            // other.
            codes[run.what] = run.process->exitCode();
            outputs[run.what] = QString::fromLocal8Bit(run.process->readAllStandardOutput());
            errors[run.what] = QString::fromLocal8Bit(run.process->readAllStandardError());
        }
    }

    QString command(const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ROAMWISE_HOME");
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ROAMWISE_BINARY),
                      QStringList{"--home", home.path()} + arguments);
        EXPECT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(program.readAllStandardOutput());
    }

    // The text before the first tab of each line, or the whole line if it has no tab: "2\n" gives
    // just "2". The empty part after the last newline is dropped.
    static QStringList firstColumn(const QString& lines) {
        QStringList column;
        for (const QString& line : lines.split('\n', Qt::SkipEmptyParts))
            column << line.section('\t', 0, 0);
        return column;
    }

    // Declared before runs, so it is destroyed after them: the folder goes only once the process
    // objects are gone.
    QTemporaryDir home;
    std::vector<Run> runs;
    QHash<QString, int> codes;
    QHash<QString, QString> outputs;
    QHash<QString, QString> errors;
    ScriptedUiService ui; // the test's own reads must not pop anything up
};

TEST_F(ParallelWritersTest, NumbersAndNamesStayUniqueAndEveryRecordIsListed) {
    // Run alone before the crowd, so the trip P that the loops add to exists before they start.
    ASSERT_EQ(command({"add-trip", "P"}), "2\n"); // the first start seeds trip 1

    for (int w = 0; w < kWriters; ++w) {
        // The "|| exit 1" matters: without it the shell would report only the last round's exit
        // code and hide an earlier failure.
        startScript(QStringLiteral("loop%1").arg(w),
                    QStringLiteral("for i in $(seq %1); do \"$B\" --home \"$H\" add-expense P 1 "
                                   "EUR Food Lunch || exit 1; done")
                        .arg(kExpensesPerLoop));
        startScript(QStringLiteral("trip%1").arg(w),
                    QStringLiteral("\"$B\" --home \"$H\" add-trip Trip%1 && \"$B\" --home \"$H\" "
                                   "add-expense Trip%1 1 EUR Food Lunch")
                        .arg(w));
        // All eight ask for the same name, so one must win and seven must be refused.
        startScript(QStringLiteral("same%1").arg(w), "\"$B\" --home \"$H\" add-trip Same");
        // Eight processes name the same category and item at once; each must end up in the tables
        // a single time.
        startScript(QStringLiteral("new%1").arg(w),
                    "\"$B\" --home \"$H\" add-expense P 1 EUR NewCat1 Thing1");
    }
    startScript("window", "\"$B\" --home \"$H\" --screenshot \"$H/shot.png\"");
    finishAll();

    int sameMade = 0;
    for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
        if (it.key().startsWith("same")) {
            sameMade += it.value() == 0;
            // A loser must fail for the duplicate name; any other error, such as one from the
            // store, still fails the test.
            EXPECT_TRUE(it.value() == 0 || errors[it.key()].contains("Duplicate trip name"))
                << errors[it.key()].toStdString();
        } else {
            EXPECT_EQ(it.value(), 0)
                << it.key().toStdString() << ": " << errors[it.key()].toStdString();
        }
    }
    EXPECT_EQ(sameMade, 1);
    EXPECT_TRUE(QFile::exists(home.filePath("shot.png")));

    // What the commands said they wrote, and what the store lists.
    QStringList printedOnP;
    for (int w = 0; w < kWriters; ++w)
        printedOnP << firstColumn(outputs[QStringLiteral("loop%1").arg(w)])
                   << firstColumn(outputs[QStringLiteral("new%1").arg(w)]);
    QStringList listedOnP = firstColumn(command({"expenses", "P"}));
    // 20 from each loop and 1 from each "new" script: 8 * 21 = 168.
    EXPECT_EQ(listedOnP.size(), kWriters * (kExpensesPerLoop + 1));
    // The writers interleave, so the order is unknown. Sorted lists rather than sets are compared,
    // so a number printed or listed twice shows up.
    printedOnP.sort();
    listedOnP.sort();
    EXPECT_EQ(listedOnP, printedOnP);
    for (int w = 0; w < kWriters; ++w) {
        // The trip's own expense and no other: the last line its script printed.
        const QStringList printed = firstColumn(outputs[QStringLiteral("trip%1").arg(w)]);
        // Two lines are expected, the trip's number and then the expense's; this also guards the
        // index below.
        ASSERT_EQ(printed.size(), 2);
        EXPECT_EQ(firstColumn(command({"expenses", QStringLiteral("Trip%1").arg(w)})),
                  QStringList{printed[1]})
            << w;
    }

    DataRoot::set(home.path());
    ObjectStore::reopen();
    QSet<qint32> numbers;
    int expenses = 0;
    CExpenseDb expense;
    expense.OpenOrCreate(0);
    // A zero id ends the walk. The count rises per record while the set keeps distinct numbers, so
    // a shared number makes the set smaller.
    for (CEOID oid = expense.SeekFirst(); oid; oid = expense.SeekNext(), ++expenses) {
        ASSERT_TRUE(expense.ReadCurrent());
        numbers.insert(expense.expenseId);
    }
    expense.Close();
    // 20 from the loop, 1 on P with the new names and 1 on the writer's own trip: 8 * 22 = 176.
    EXPECT_EQ(expenses, kWriters * (kExpensesPerLoop + 2));
    EXPECT_EQ(numbers.size(), expenses) << "expense numbers are shared";

    QSet<qint32> tripIds;
    QStringList tripNames;
    CTripDb trip;
    trip.OpenOrCreate();
    for (CEOID oid = trip.SeekFirst(); oid; oid = trip.SeekNext()) {
        ASSERT_TRUE(trip.ReadCurrent());
        tripIds.insert(trip.tripId);
        tripNames << trip.name;
    }
    trip.Close();
    EXPECT_EQ(tripNames.size(), 3 + kWriters); // Tokyo, P, Same and the eight
    EXPECT_EQ(tripIds.size(), tripNames.size()) << "trip numbers are shared";
    EXPECT_EQ(tripNames.count("Same"), 1);

    QSet<qint32> categoryIds;
    QStringList categoryNames;
    CTypeDb type;
    type.OpenOrCreate(0);
    for (CEOID oid = type.SeekFirst(); oid; oid = type.SeekNext()) {
        ASSERT_TRUE(type.ReadCurrent());
        categoryIds.insert(type.categoryId);
        categoryNames << type.name;
    }
    type.Close();
    categoryNames.sort();
    // The names are kept in a list, so a category made twice by racing writers would appear twice
    // here.
    EXPECT_EQ(categoryNames, QStringList({"Food", "NewCat1", "Traffic"}));
    EXPECT_EQ(categoryIds.size(), categoryNames.size());

    QSet<qint32> itemIds;
    QStringList itemNames;
    CItemDb item;
    item.OpenOrCreate(1);
    for (CEOID oid = item.SeekFirst(); oid; oid = item.SeekNext()) {
        ASSERT_TRUE(item.ReadCurrent());
        itemIds.insert(item.itemId);
        itemNames << item.name;
    }
    item.Close();
    itemNames.sort();
    EXPECT_EQ(itemNames, QStringList({"Bus", "Lunch", "Taxi", "Thing1"}));
    EXPECT_EQ(itemIds.size(), itemNames.size());
    ObjectStore::reopen();

    sqlite3* db = nullptr;
    // Opened read-only, so the check can neither alter the file nor create a missing one.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(home.filePath("ObjectStore.db")).constData(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    // SQLite answers with the single row "ok" for a sound file and with descriptions of problems
    // otherwise, so the first row decides.
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    // The text read above belongs to the statement, so it is compared before this call, and the
    // statement must go before the connection can close.
    sqlite3_finalize(check);
    sqlite3_close(db);
}

} // namespace
