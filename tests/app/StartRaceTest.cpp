// Several programs started at the same moment on one data root, as a desktop session and
// terminal commands do: none may take the store that another one is making for damaged,
// and the store must end up with every first-start record exactly once.
#include "platform/DataRoot.h"
#include "platform/ObjectStore.h"
#include "support/ScriptedUiService.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Records = QMap<QString, int>; // database -> records, -1 when it is missing

const char* const kDatabases[] = {"QF_currency", "QF_checklist", "QF_trip", "QF_type", "QF_item"};

// Sized to run in seconds here; bench/start_race.sh asks for many more
// (ROAMWISE_RACE_ROUNDS) and reports what it saw.
int rounds(int inCi) {
    return qEnvironmentVariableIntValue("ROAMWISE_RACE_ROUNDS") > 0
               ? qEnvironmentVariableIntValue("ROAMWISE_RACE_ROUNDS")
               : inCi;
}

class StartRaceTest : public ::testing::Test {
protected:
    static constexpr int kPrograms = 4;

    // Starts terminal commands at once on home and waits for all of them; a fault text for
    // each one that failed.
    QStringList startTogether(const QString& home, int count = kPrograms) {
        std::vector<std::unique_ptr<QProcess>> programs;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("ROAMWISE_HOME");
        // A window (a picture run, which ends by itself) among terminal commands.
        const QStringList commands[] = {{"city", "Taipei"},
                                        {"--screenshot", QDir(home).filePath("shot.png")},
                                        {"clocks", "Tokyo"},
                                        {"city", "Tokyo"}};
        // The program under test; another build's can be named for a comparison.
        const QString binary =
            qEnvironmentVariable("ROAMWISE_RACE_BINARY", QStringLiteral(ROAMWISE_BINARY));
        for (int i = 0; i < count; ++i) {
            auto& program = programs.emplace_back(std::make_unique<QProcess>());
            program->setProcessEnvironment(env);
            program->start(binary, QStringList{"--home", home} + commands[i % 4]);
        }
        QStringList faults;
        for (auto& program : programs) {
            if (!program->waitForFinished(30000)) {
                program->kill();
                program->waitForFinished();
                faults << "a program did not end";
            } else if (program->exitCode() != 0) {
                faults << QStringLiteral("exit %1: %2")
                              .arg(program->exitCode())
                              .arg(QString::fromLocal8Bit(program->readAllStandardError()));
            }
        }
        return faults;
    }

    static Records recordsIn(const QString& home) {
        Records records;
        DataRoot::set(home);
        ObjectStore::reopen();
        for (const char* name : kDatabases) {
            CEOID oid = 0;
            const StoreHandle handle = ObjectStore::openDatabase(oid, name, 0);
            int count = -1;
            if (handle != INVALID_HANDLE_VALUE) {
                count = 0;
                for (CEOID r = ObjectStore::seekFirst(handle); r; r = ObjectStore::seekNext(handle))
                    ++count;
                ObjectStore::closeHandle(handle);
            }
            records[name] = count;
        }
        ObjectStore::reopen();
        return records;
    }

    static QStringList damagedFiles(const QString& home) {
        return QDir(home).entryList({"ObjectStore.db.damaged-*"}, QDir::Files);
    }

    // What one program alone makes of a fresh root.
    Records solo() {
        QTemporaryDir home;
        EXPECT_EQ(startTogether(home.path(), 1), QStringList());
        return recordsIn(home.path());
    }

    ScriptedUiService ui; // the test's own reads must not pop anything up
};

TEST_F(StartRaceTest, ProgramsStartedTogetherOnAFreshRootShareOneWholeStore) {
    const Records expected = solo();
    ASSERT_GT(expected.value("QF_currency"), 100);
    ASSERT_GT(expected.value("QF_checklist"), 10);
    QStringList faults;
    const int total = rounds(25);
    for (int round = 0; round < total; ++round) {
        QTemporaryDir home;
        QStringList seen = startTogether(home.path());
        if (!damagedFiles(home.path()).isEmpty())
            seen << "a healthy store was moved aside: " + damagedFiles(home.path()).join(' ');
        if (recordsIn(home.path()) != expected)
            seen << "records differ";
        for (const QString& fault : seen)
            faults << QStringLiteral("round %1: %2").arg(round).arg(fault);
    }
    std::printf("fresh root: %d rounds of %d programs, %lld faults\n", total, kPrograms,
                static_cast<long long>(faults.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(StartRaceTest, ProgramsStartedTogetherOnADamagedStoreKeepItOnceAndShareTheNewOne) {
    const Records expected = solo();
    const QByteArray garbage(6000, 'g');
    QStringList faults;
    const int total = rounds(20);
    for (int round = 0; round < total; ++round) {
        QTemporaryDir home;
        QFile file(QDir(home.path()).filePath("ObjectStore.db"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        QStringList seen = startTogether(home.path());
        const QStringList aside = damagedFiles(home.path());
        if (aside.size() != 1) {
            seen << "moved aside: " + aside.join(' ');
        } else {
            QFile kept(QDir(home.path()).filePath(aside[0]));
            if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != garbage)
                seen << "the damaged file was not kept as it was";
        }
        if (recordsIn(home.path()) != expected)
            seen << "records differ";
        for (const QString& fault : seen)
            faults << QStringLiteral("round %1: %2").arg(round).arg(fault);
    }
    std::printf("damaged store: %d rounds of %d programs, %lld faults\n", total, kPrograms,
                static_cast<long long>(faults.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
