/*
 * Creates private folders and files and replaces a file's content in one step. For a replacement
 * the target is checked, a temporary file beside it is written and flushed, and only then renamed
 * over it; renaming before the flush could leave an incomplete file after a crash. Failures are
 * told through errno, so it must be read before another call changes it.
 */
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes does not set errno, so a cause is supplied for the caller's
            // message.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

// Works upwards until a folder exists, then makes the missing ones on the way back: with only /a
// there, /a/b/c makes /a/b first. The root ends the recursion.
bool makePrivateFolder(const QString& path) {
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    const QFileInfo info(clean);
    if (info.isDir())
        return true;
    if (clean == QLatin1String("/") || !makePrivateFolder(info.path()))
        return false;
    if (::mkdir(QFile::encodeName(clean).constData(), kPrivateFolderMode) == 0)
        return true;
    // Another process may have made it meanwhile.
    return errno == EEXIST && QFileInfo(clean).isDir();
}

int createPrivateFile(const QString& path) {
    return ::open(QFile::encodeName(path).constData(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFileMode);
}

QString whyNotReplaceable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat looks at the link itself; stat would follow it and the link test below could never
    // match.
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT ? QString() : systemReason(errno);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a symbolic link, and no file is written through a link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a plain file");
    // A rename needs write permission on the folder only, so without this test a read-only file
    // would be replaced.
    if (::access(name.constData(), W_OK) != 0)
        return systemReason(errno);
    return QString();
}

bool writeFileReplacing(const QString& path, const QByteArray& bytes, QString& why) {
    why = whyNotReplaceable(path);
    if (!why.isEmpty())
        return false;
    const QByteArray target = QFile::encodeName(path);
    struct stat existing {};
    const bool replaces = ::lstat(target.constData(), &existing) == 0;
    // A short name of its own, so that a target name at the file system's limit still fits.
    const QFileInfo info(path);
    // In the target's folder, as a rename cannot cross file systems. mkostemp puts the real name
    // into temp and creates the file with mode 0600.
    QByteArray temp = QFile::encodeName(info.path() + QStringLiteral("/.roamwise-new-XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = systemReason(errno);
        return false;
    }
    // The chain stops at its first failure, so errno belongs to that step. The mask drops the file
    // type: 0100644 becomes 0644.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0 &&
              (!replaces || ::fchmod(fd, existing.st_mode & 07777) == 0);
    int error = errno;
    // close can report a delayed write error; an earlier error is kept as the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.constData());
        why = systemReason(error);
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int folder =
        ::open(QFile::encodeName(info.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to flush the folder does not change the result, since path already holds the new
    // content.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
