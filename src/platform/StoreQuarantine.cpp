/*
 * Holds an flock on the data folder and renames a damaged store file out of the way. The folder is
 * opened at the first lock request and its descriptor kept, since closing it drops the lock.
 * moveAside takes no lock itself, so waitForSoleUse has to succeed before it.
 */
#include "platform/StoreQuarantine.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace store {

RootGuard::~RootGuard() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RootGuard::lock(int operation) {
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    int rc;
    do
        rc = ::flock(m_fd, operation);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool RootGuard::waitForSoleUse(const QString& file, const struct stat& damaged) {
    // Our own shared lock goes first: two processes that both kept theirs while waiting would
    // block each other.
    lock(LOCK_UN);
    const QByteArray name = QFile::encodeName(file);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A folder that cannot be locked at all leaves the store as it was without others.
        if (lock(LOCK_EX | LOCK_NB) || m_fd < 0 || errno != EWOULDBLOCK)
            return true;
        // Another inode or device under the same name means the file was already replaced. 100
        // attempts of 30 ms make about three seconds.
        struct stat now {};
        if (::stat(name.constData(), &now) == 0 &&
            (now.st_ino != damaged.st_ino || now.st_dev != damaged.st_dev))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    lock(LOCK_SH);
    return false;
}

bool moveAside(const QString& file, QString& asidePath) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString base = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(base) || QFileInfo::exists(base + QStringLiteral("-wal")) ||
                    QFileInfo::exists(base + QStringLiteral("-shm"));
         ++n)
        base = file + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(file, base))
        return false;
    // The suffixes stay the same so that SQLite still pairs these files with the renamed one, not
    // with a new store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString from = file + QLatin1String(suffix);
        if (QFileInfo::exists(from))
            QFile::rename(from, base + QLatin1String(suffix));
    }
    asidePath = base;
    return true;
}

} // namespace store
