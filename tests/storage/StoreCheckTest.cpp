#include "StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

QString markPath() {
    return ObjectStore::filePath() + QStringLiteral("-checked");
}

// Pages the open never reads spoilt as a failing disk spoils them: nobody wrote the file,
// so its size and time stay.
void rotPages(const QString& path) {
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QByteArray bytes = readAll(path);
    ASSERT_GT(bytes.size(), 8 * 4096);
    for (int i = 3 * 4096; i < 5 * 4096; ++i)
        bytes[i] = char(0xA5);
    writeAll(path, bytes);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The mark as if its check had been the given number of seconds ago.
void ageMark(qint64 seconds) {
    QList<QByteArray> fields = readAll(markPath()).trimmed().split(' ');
    ASSERT_EQ(fields.size(), 6);
    fields.last() = QByteArray::number(qint64(std::time(nullptr)) - seconds);
    writeAll(markPath(), fields.join(' ') + '\n');
}

using StoreCheckTest = StoreFixture;

struct Case {
    const char* what;
    void (*before)();
    bool checked;
};

const Case cases[] = {
    {"checked today and closed cleanly", [] {}, false},
    {"checked almost a day ago", [] { ageMark(23 * 3600); }, false},
    {"checked a day ago", [] { ageMark(24 * 3600); }, true},
    {"checked in the future", [] { ageMark(-3600); }, true},
    {"never checked", [] { QFile::remove(markPath()); }, true},
    {"its log left behind by a process that ended without closing it",
     [] { writeAll(ObjectStore::filePath() + QStringLiteral("-wal"), QByteArray()); }, true},
};

// The whole-file check runs only when the store may be hurt; otherwise a start trusts the
// file its last clean close left, and damage the check alone finds stays unseen for now.
TEST_F(StoreCheckTest, TheFileIsCheckedOnlyWhenInDoubt) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectStore::reopen();
        QDir(root()).removeRecursively();
        QDir().mkpath(root());
        for (int i = 1; i <= 300; ++i)
            ASSERT_TRUE(addTrip(QStringLiteral("Trip %1 ").arg(i) + QString(40, QChar('x')), i));
        ObjectStore::reopen();
        ASSERT_TRUE(QFileInfo::exists(markPath()));
        rotPages(ObjectStore::filePath());
        c.before();
        const qsizetype boxes = ui.boxes().size();

        EXPECT_TRUE(ObjectStore::openDefault());
        const QStringList aside =
            QDir(root()).entryList({QStringLiteral("ObjectStore.db.damaged-*")}, QDir::Files);
        EXPECT_EQ(aside.size(), c.checked ? 1 : 0);
        EXPECT_EQ(ui.boxes().size(), boxes + (c.checked ? 1 : 0));
    }
}

// Reading changes nothing, so neither the store nor its mark is written.
TEST_F(StoreCheckTest, AStartThatOnlyReadsWritesNoMark) {
    ASSERT_TRUE(addTrip(QStringLiteral("Kyoto"), 1));
    ObjectStore::reopen();
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(markPath()).constData(), &before), 0);
    const QByteArray mark = readAll(markPath());

    EXPECT_EQ(tripNames(), QStringList{QStringLiteral("Kyoto")});
    ObjectStore::reopen();

    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(markPath()).constData(), &after), 0);
    EXPECT_EQ(readAll(markPath()), mark);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_FALSE(QFileInfo::exists(ObjectStore::filePath() + QStringLiteral("-wal")));
}

// Damage SQLite met while reading has the next open check the file.
TEST_F(StoreCheckTest, DamageMetWhileReadingIsCheckedAtTheNextOpen) {
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(addTrip(QStringLiteral("Trip %1 ").arg(i) + QString(40, QChar('x')), i));
    ObjectStore::reopen();
    rotPages(ObjectStore::filePath());
    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_LT(tripNames().size(), 300); // what the damage hides
    EXPECT_TRUE(QDir(root()).entryList({QStringLiteral("ObjectStore.db.damaged-*")}).isEmpty());
    ObjectStore::reopen();

    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_EQ(
        QDir(root()).entryList({QStringLiteral("ObjectStore.db.damaged-*")}, QDir::Files).size(),
        1);
}

// A store another program wrote after the last clean close is checked at once.
TEST_F(StoreCheckTest, AFileWrittenBehindTheStoreIsChecked) {
    for (int i = 1; i <= 300; ++i)
        ASSERT_TRUE(addTrip(QStringLiteral("Trip %1 ").arg(i) + QString(40, QChar('x')), i));
    ObjectStore::reopen();
    QByteArray bytes = readAll(ObjectStore::filePath());
    for (int i = 3 * 4096; i < 5 * 4096; ++i)
        bytes[i] = char(0xA5);
    writeAll(ObjectStore::filePath(), bytes);

    EXPECT_TRUE(ObjectStore::openDefault());
    EXPECT_EQ(
        QDir(root()).entryList({QStringLiteral("ObjectStore.db.damaged-*")}, QDir::Files).size(),
        1);
}

} // namespace
