#include "platform/StoreCheckMark.h"

#include "platform/PrivateFiles.h"

#include <QFile>
#include <QList>
#include <chrono>
#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace store {

namespace {

// What the mark holds: the store file as it was trusted, and when it was last checked.
struct Mark {
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    qint64 checkedAt = 0;
    bool sameFile(const Mark& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               seconds == other.seconds && nanoseconds == other.nanoseconds;
    }
};

bool statFile(const QString& path, struct stat& info) {
    return ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

bool fileOf(const QString& path, Mark& mark) {
    struct stat info {};
    if (!statFile(path, info))
        return false;
    mark.device = qint64(info.st_dev);
    mark.inode = qint64(info.st_ino);
    mark.size = qint64(info.st_size);
    mark.seconds = qint64(info.st_mtim.tv_sec);
    mark.nanoseconds = qint64(info.st_mtim.tv_nsec);
    return true;
}

bool readMark(const QString& path, Mark& mark) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = file.read(200).trimmed().split(' ');
    if (fields.size() != 6)
        return false;
    qint64* const values[] = {&mark.device,  &mark.inode,       &mark.size,
                              &mark.seconds, &mark.nanoseconds, &mark.checkedAt};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        *values[i] = fields[i].toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

bool later(const timespec& a, qint64 seconds, qint64 nanoseconds) {
    return a.tv_sec > seconds || (a.tv_sec == seconds && a.tv_nsec > nanoseconds);
}

// File times come from a clock that advances in ticks: a mark written in the tick of the
// store's last change could not tell a later change in that tick from none, so it is
// written once the tick has passed (a few milliseconds at most).
void writeMark(const QString& path, const Mark& mark) {
    timespec now{};
    for (int wait = 0; wait < 50; ++wait) {
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (later(now, mark.seconds, mark.nanoseconds))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const QByteArray text =
        QByteArray::number(mark.device) + ' ' + QByteArray::number(mark.inode) + ' ' +
        QByteArray::number(mark.size) + ' ' + QByteArray::number(mark.seconds) + ' ' +
        QByteArray::number(mark.nanoseconds) + ' ' + QByteArray::number(mark.checkedAt) + '\n';
    QString why;
    writeFileReplacing(path, text, why); // without a mark, the next open checks
}

qint64 nowSeconds() {
    return qint64(std::time(nullptr));
}

} // namespace

bool CheckMark::needsCheck(bool alone) const {
    Mark mark;
    if (!readMark(markPath(), mark))
        return true;
    const qint64 age = nowSeconds() - mark.checkedAt;
    if (age < 0 || age >= kCheckEverySeconds)
        return true;
    // While others have the store open, its file changes under them; they checked it when
    // they found it in doubt.
    if (!alone)
        return false;
    struct stat log {};
    if (statFile(m_store + QStringLiteral("-wal"), log))
        return true;
    Mark now;
    struct stat written {};
    return !fileOf(m_store, now) || !now.sameFile(mark) || !statFile(markPath(), written) ||
           !later(written.st_mtim, mark.seconds, mark.nanoseconds);
}

void CheckMark::checked() const {
    Mark mark;
    if (!fileOf(m_store, mark))
        return;
    mark.checkedAt = nowSeconds();
    writeMark(markPath(), mark);
}

void CheckMark::closedCleanly() const {
    Mark mark;
    Mark now;
    struct stat log {};
    if (!readMark(markPath(), mark) || statFile(m_store + QStringLiteral("-wal"), log) ||
        !fileOf(m_store, now) || now.sameFile(mark))
        return;
    now.checkedAt = mark.checkedAt;
    writeMark(markPath(), now);
}

void CheckMark::forget() const {
    ::unlink(QFile::encodeName(markPath()).constData());
}

} // namespace store
