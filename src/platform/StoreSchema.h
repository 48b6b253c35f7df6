#pragma once

#include <QByteArray>
#include <QString>
#include <sqlite3.h>

// The tables of the store file and how a file is recognised, checked and made ready.
namespace store {

// Sort orders a database may have: one key column each (keyColumn).
constexpr int kMaxSortOrders = 4;
QByteArray keyColumn(int slot);

enum class FileState { Ok, Damaged, Unreadable };

// Makes a file just opened ready for use: an empty one gets the schema, one of ours is
// checked when check says so (CheckMark). Damaged for a file that is not a store of ours or fails
// the check, Unreadable for a store of a newer version; why a file is not Ok is in reason.
FileState prepareFile(sqlite3* db, QString& reason, bool check);
// Brings a store of an earlier version up to this one in one transaction, unless it cannot
// be written now (read-only, or another program is writing): every version so far has the
// same tables, so such a store is used as it is and upgraded at a later open.
void upgradeFile(sqlite3* db);
// Whether SQLite's code says the file is damaged.
bool isDamageCode(int rc);
// What a file is that SQLite failed on with rc, and why (unless reason already says).
FileState failedFile(sqlite3* db, int rc, QString& reason);

} // namespace store
