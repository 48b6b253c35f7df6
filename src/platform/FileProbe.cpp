#include "platform/FileProbe.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

QString whyCannotCreate(const QString& path) {
    // A probe beside the file, so that it meets the same folder and disk; a few bytes,
    // since a full disk still makes empty files.
    const QByteArray probe = QFile::encodeName(path + QStringLiteral(".probe-%1").arg(getpid()));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const char bytes[64] = {};
    int error = 0;
    if (::write(fd, bytes, sizeof bytes) != ssize_t(sizeof bytes) || ::fsync(fd) != 0)
        error = errno ? errno : ENOSPC;
    ::close(fd);
    ::unlink(probe.constData());
    return error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
}
