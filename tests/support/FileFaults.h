/*
 * Two guards that make writing fail while they live and undo it in their destructors.
 * FileSizeLimit works on the whole process through its resource limit, ReadOnlyFile on one file
 * through its mode and, where that does not bind, its immutable flag.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// A disk that fills up: files of this process cannot grow past bytes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // Growing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error the tested code can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        // Only the soft limit drops; the unchanged hard limit lets the destructor raise it again
        // without privileges.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit m_saved{};
};

// Makes a file unwritable even for root; undone when the guard ends.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) : m_path(QFile::encodeName(path)) {
        ::chmod(m_path.constData(), 0444);
        // Root may write in spite of mode 0444, so only then is the immutable flag tried.
        if (::access(m_path.constData(), W_OK) == 0)
            setImmutable(true);
    }
    ~ReadOnlyFile() {
        // The flag goes first, since an immutable file refuses the chmod below.
        if (m_immutable)
            setImmutable(false);
        ::chmod(m_path.constData(), 0644);
    }
    bool works() const { return ::access(m_path.constData(), W_OK) != 0 || m_immutable; }

private:
    void setImmutable(bool on) {
        const int fd = ::open(m_path.constData(), O_RDONLY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            // Stays false when the file system or the user's rights do not allow the flag, which
            // works() then reports.
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0 && on;
        }
        if (fd >= 0)
            ::close(fd);
    }
    QByteArray m_path;
    bool m_immutable = false;
};
