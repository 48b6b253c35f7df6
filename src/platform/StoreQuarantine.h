#pragma once

#include <QString>
#include <sys/stat.h>

// Setting a damaged store file aside: never while another process has it open as its
// store, and never over a file that is already there.
namespace store {

// An flock on the data root folder: shared while a process uses the store, exclusive
// while one moves a damaged file aside.
class RootGuard {
public:
    explicit RootGuard(QString root) : m_root(std::move(root)) {}
    ~RootGuard();
    RootGuard(const RootGuard&) = delete;
    RootGuard& operator=(const RootGuard&) = delete;

    // False when the folder cannot be locked at all (then the store works as it would
    // without other processes) or, for a non-blocking request, when another process holds
    // the lock.
    bool lock(int operation);
    // Waits a few seconds for every other process to let go of the store file; gives up
    // early when the damaged file was replaced meanwhile (by the process that moved it
    // aside). True when this process may move it; the lock is shared again when not.
    bool waitForSoleUse(const QString& file, const struct stat& damaged);

private:
    QString m_root;
    int m_fd = -1;
};

// Keeps the damaged file (and its journal files) under a name that nothing else uses:
// "<file>.damaged-<date>-<time>", numbered when that is taken.
bool moveAside(const QString& file, QString& asidePath);

} // namespace store
