#pragma once

#include <QString>

// When the store's integrity is checked at open. The whole-file check is linear in the
// store's size, so it runs only when the file may be hurt: no check was recorded, the last
// one is a day old, the last process to use the file did not close it (its write-ahead log
// is still there while nobody has the store open), or the file is not the one the last
// clean close left (another program wrote it). The marks live in "<store>-checked" beside
// the file; a start that changes nothing writes nothing.
namespace store {

class CheckMark {
public:
    explicit CheckMark(QString storePath) : m_store(std::move(storePath)) {}

    // alone: no other process has the store open now.
    bool needsCheck(bool alone) const;
    // The check found the file sound: it is trusted as it is now until tomorrow.
    void checked() const;
    // The last process lets go of a store it closed cleanly: the file as it is now is the
    // one the next start trusts.
    void closedCleanly() const;
    // SQLite met damage: the next open checks.
    void forget() const;

    static constexpr qint64 kCheckEverySeconds = 24 * 60 * 60;

private:
    QString markPath() const { return m_store + QStringLiteral("-checked"); }
    QString m_store;
};

} // namespace store
