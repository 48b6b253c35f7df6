#pragma once

#include <QString>
#include <functional>

// What the object store has to tell: it reports, and the program's start-up decides who
// hears it (ObjectStore::setReportSink). The store itself shows nothing.
struct StoreReport {
    enum class Kind {
        WriteFailed, // a change was not saved; reported once until a write works again
        MovedAside,  // a damaged file was kept as `aside` and a new, empty store started
        DamagedKept, // a damaged file could not be moved aside; the store is unavailable
        Unreadable,  // the file cannot be opened, or is a newer version's; unavailable this run
        Waiting,     // a write waits for another program's (ObjectStore::kWriteWaitSeconds)
    };
    Kind kind;
    QString path;   // the store file
    QString reason; // why, in the user's words; empty for Waiting
    QString aside;  // for MovedAside: where the damaged file is kept
};

using StoreReportSink = std::function<void(const StoreReport&)>;
