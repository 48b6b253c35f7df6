#include "platform/Registry.h"
#include "support/FileFaults.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QStringEncoder>
#include <functional>
#include <sys/stat.h>

namespace {

using RegistryTest = FreshDataRoot;

TEST_F(RegistryTest, ValuesSurviveTheFileWithTheirTypes) {
    ScriptedUiService ui;
    const QString awkward = "quote \" back\\slash\nnew line, = [x]";
    Registry::writeInt("Setting", "big", -5);
    Registry::writeInt("Setting", "city1", 433);
    Registry::writeString("Setting", "text", awkward);
    Registry::writeString("Setting", "number", "12");
    Registry::writeString("Other", "city1", "elsewhere");
    Registry::flush();
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "big", 0), -5);
    EXPECT_EQ(Registry::readInt("Setting", "city1", 0), 433);
    EXPECT_EQ(Registry::readString("Setting", "text", ""), awkward);
    EXPECT_EQ(Registry::readString("Other", "city1", ""), "elsewhere");
    // Stored with the other type: the default, as the profile calls give.
    EXPECT_EQ(Registry::readInt("Setting", "number", 7), 7);
    EXPECT_EQ(Registry::readString("Setting", "city1", "d"), "d");
    EXPECT_EQ(Registry::readInt("Setting", "missing", 9), 9);
    EXPECT_EQ(ui.boxes().size(), 1); // those lines are damaged: said once

    QFile file(Registry::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[Setting]\n"));
    EXPECT_TRUE(text.contains("\"city1\"=dword:000001b1\n"));
    EXPECT_TRUE(text.contains("\"big\"=dword:fffffffb\n"));
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList damagedCopies(const QString& root) {
    return QDir(root + "/Quillfen").entryList({"Roamwise.reg.damaged-*"}, QDir::Files);
}

// A save that changes nothing leaves the file as it is: not replaced, not even touched.
TEST_F(RegistryTest, ASaveOfTheStoredValuesWritesNothing) {
    const QString path = Registry::filePath();
    ASSERT_FALSE(QFileInfo::exists(path));
    Registry::writeInt("Setting", "city1", 433);
    Registry::writeString("Setting", "alarm", "alarm4.wav");
    ASSERT_TRUE(Registry::flush()); // a fresh data root gets its file at the first save
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    const QByteArray bytes = readBytes(path);

    Registry::reopen();
    Registry::writeInt("Setting", "city1", 433);
    Registry::writeString("Setting", "alarm", "alarm4.wav");
    {
        // Not even the lock is taken: one that another process holds does not hold it up.
        ScriptedUiService ui;
        QLockFile held(path + ".lock");
        ASSERT_TRUE(held.tryLock());
        EXPECT_TRUE(Registry::flush());
        EXPECT_TRUE(ui.boxes().isEmpty());
    }
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    // The same value with the other type, or another value, is a change and is saved.
    Registry::writeString("Setting", "city1", "433");
    Registry::writeInt("Setting", "alarm_hr", 7);
    EXPECT_TRUE(Registry::flush());
    Registry::reopen();
    EXPECT_EQ(Registry::readString("Setting", "city1", ""), "433");
    EXPECT_EQ(Registry::readInt("Setting", "alarm_hr", 0), 7);
    EXPECT_NE(readBytes(path), bytes);
}

// Other tools write this format as UTF-16 with a byte-order mark; its values must read.
TEST_F(RegistryTest, Utf16FilesWithAByteOrderMarkRead) {
    const QString text = "Windows Registry Editor Version 5.00\r\n\r\n[Setting]\r\n"
                         "\"city1\"=dword:00000019\r\n\"alarm\"=\"alarm2.wav\"\r\n";
    for (auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        ScriptedUiService ui;
        writeBytes(Registry::filePath(),
                   QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text));
        Registry::reopen();
        EXPECT_EQ(Registry::readInt("Setting", "city1", -1), 25);
        EXPECT_EQ(Registry::readString("Setting", "alarm", ""), "alarm2.wav");
        EXPECT_TRUE(ui.boxes().isEmpty());
        EXPECT_TRUE(damagedCopies(root()).isEmpty());
    }
}

// What the program cannot read is kept as it was before a save replaces it, and the user
// is told once where it went.
TEST_F(RegistryTest, AFileWithDamagedLinesIsKeptInACopyBeforeTheFirstSave) {
    ScriptedUiService ui;
    const QByteArray damaged =
        "REGEDIT4\n[Setting]\n\"city2\"=dword:00000019\n\xff\xfe\x00garbage\n";
    writeBytes(Registry::filePath(), damaged);
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "city2", -1), 25);
    const QStringList copies = damagedCopies(root());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readBytes(root() + "/Quillfen/" + copies[0]), damaged);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_TRUE(ui.boxes()[0].text.contains(copies[0])) << ui.boxes()[0].text.toStdString();

    // A run that reads it again before anything is saved needs no second copy.
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "city2", -1), 25);
    EXPECT_EQ(damagedCopies(root()), copies);
    EXPECT_EQ(ui.boxes().size(), 2);

    Registry::writeInt("Setting", "city3", 7);
    EXPECT_TRUE(Registry::flush());
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "city2", -1), 25);
    EXPECT_EQ(Registry::readInt("Setting", "city3", -1), 7);
    EXPECT_EQ(damagedCopies(root()).size(), 1);
    EXPECT_EQ(ui.boxes().size(), 2);
}

// A save that cannot reach the file says so once, with the cause, and fails; once the cause
// is gone the next save writes everything.
TEST_F(RegistryTest, AFailedSaveIsReportedOnceWithItsCause) {
    struct Fault {
        const char* what;
        std::function<std::function<void()>(const QString& path)> make; // gives the undo
        const char* cause;
    };
    const Fault faults[] = {
        {"a folder in its place",
         [](const QString& path) {
             QDir().mkpath(path + "/inside");
             return [path] { QDir(path).removeRecursively(); };
         },
         ""},
        {"a lock that a live process holds",
         [](const QString& path) {
             auto lock = std::make_shared<QLockFile>(path + ".lock");
             EXPECT_TRUE(lock->tryLock());
             return [lock] { lock->unlock(); };
         },
         ".lock"},
        {"a full disk",
         [](const QString&) {
             auto full = std::make_shared<FileSizeLimit>(16);
             return [full]() mutable { full.reset(); };
         },
         "File too large"},
        {"a read-only file",
         [](const QString& path) {
             writeBytes(path, "REGEDIT4\n");
             QFile(path).setPermissions(QFile::ReadOwner);
             auto guard = std::make_shared<ReadOnlyFile>(path);
             return [guard]() mutable { guard.reset(); };
         },
         ""},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        ScriptedUiService ui;
        QDir(root() + "/Quillfen").removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root() + "/Quillfen"));
        Registry::reopen();
        std::function<void()> undo = fault.make(Registry::filePath());
        Registry::writeInt("Setting", "city1", 99);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(Registry::flush());
        EXPECT_FALSE(Registry::flush());
        EXPECT_LT(timer.elapsed(), 10000); // a second per try, not half a minute
        ASSERT_EQ(ui.boxes().size(), 1);
        const QString said = ui.boxes()[0].text;
        EXPECT_TRUE(said.contains(Registry::filePath())) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(fault.cause))) << said.toStdString();
        EXPECT_FALSE(said.contains("()")) << "no cause given: " << said.toStdString();
        undo();
        if (QFileInfo(Registry::filePath()).isFile())
            QFile::remove(Registry::filePath());
        EXPECT_TRUE(Registry::flush());
        Registry::reopen();
        EXPECT_EQ(Registry::readInt("Setting", "city1", -1), 99);
        EXPECT_EQ(ui.boxes().size(), 1);
    }
}

// A line is either read whole or damaged: a number cut short by a NUL or a sign, a file that
// ends inside a character, a value of the other type than its reader asks. Each is left out,
// the file kept in a copy and the user told once, before a save replaces it.
TEST_F(RegistryTest, EveryFlawedLineIsKeptInACopyAndToldOnce) {
    const QByteArray good = "REGEDIT4\n[Setting]\n\"alarm\"=\"alarm2.wav\"\n";
    const QByteArray utf16 =
        QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)(QString(good));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a NUL in a number", good + QByteArray("\"city1\"=dword:000001\0b1\n", 24)},
        {"a letter in a number", good + "\"city1\"=dword:000001zb1\n"},
        {"a sign", good + "\"city1\"=dword:+1b1\n"},
        {"a hex prefix", good + "\"city1\"=dword:0x1b1\n"},
        {"a space inside", good + "\"city1\"=dword: 1b1\n"},
        {"nine digits", good + "\"city1\"=dword:0000001b1\n"},
        {"an odd-length UTF-16 file", utf16 + QByteArray(1, '\n')},
        {"a text where a number is read", good + "\"city1\"=\"433\"\n"},
        {"a number where a text is read", "REGEDIT4\n[Setting]\n\"alarm\"=dword:00000002\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUiService ui;
        QDir(root() + "/Quillfen").removeRecursively();
        writeBytes(Registry::filePath(), c.bytes);
        Registry::reopen();
        EXPECT_EQ(Registry::readInt("Setting", "city1", -1), -1);
        EXPECT_EQ(Registry::readInt("Setting", "city1", -1), -1);
        const QString alarm = Registry::readString("Setting", "alarm", "");
        EXPECT_TRUE(alarm == "alarm2.wav" || alarm.isEmpty()) << alarm.toStdString();
        const QStringList copies = damagedCopies(root());
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(readBytes(root() + "/Quillfen/" + copies[0]), c.bytes);
        ASSERT_EQ(ui.boxes().size(), 1);
        EXPECT_TRUE(ui.boxes()[0].text.contains(copies[0])) << ui.boxes()[0].text.toStdString();

        // Saved over once the copy is there; what it writes reads without a word.
        Registry::writeInt("Setting", "city1", 25);
        Registry::writeString("Setting", "alarm", "alarm3.wav");
        EXPECT_TRUE(Registry::flush());
        Registry::reopen();
        EXPECT_EQ(Registry::readInt("Setting", "city1", -1), 25);
        EXPECT_EQ(Registry::readString("Setting", "alarm", ""), "alarm3.wav");
        EXPECT_EQ(ui.boxes().size(), 1);
        EXPECT_EQ(damagedCopies(root()).size(), 1);
    }
}

// A value its reader cannot use, reported by the reader, counts as a damaged line too; one
// the program itself wrote in this run is no line of the file.
TEST_F(RegistryTest, AReportedValueKeepsTheFileInACopyOnce) {
    ScriptedUiService ui;
    const QByteArray bytes = "REGEDIT4\n[Setting]\n\"lastPage\"=dword:00000009\n";
    writeBytes(Registry::filePath(), bytes);
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "lastPage", 0), 9);
    EXPECT_TRUE(ui.boxes().isEmpty());
    Registry::writeInt("Setting", "city1", 9999);
    Registry::reportDamaged("Setting", "city1");
    Registry::reportDamaged("Setting", "missing");
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_TRUE(damagedCopies(root()).isEmpty());

    Registry::reportDamaged("Setting", "lastPage");
    Registry::reportDamaged("Setting", "lastPage");
    const QStringList copies = damagedCopies(root());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readBytes(root() + "/Quillfen/" + copies[0]), bytes);
    EXPECT_EQ(ui.boxes().size(), 1);
}

TEST_F(RegistryTest, DamagedLinesAreSkippedAndTheRestReads) {
    QFile file(Registry::filePath());
    ASSERT_TRUE(QDir().mkpath(root() + "/Quillfen"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("REGEDIT4\n\n[Setting]\n\"city1\"=dword:zz\n\"city2\"=dword:00000019\n"
               "garbage line\n\"open=\"no end\n\"alarm\"=\"alarm2.wav\"\n");
    file.close();
    Registry::reopen();
    EXPECT_EQ(Registry::readInt("Setting", "city1", -1), -1);
    EXPECT_EQ(Registry::readInt("Setting", "city2", -1), 25);
    EXPECT_EQ(Registry::readString("Setting", "alarm", ""), "alarm2.wav");
}

} // namespace
