#pragma once

#include <QString>

// String table ids of the program's resources.
namespace strid {
constexpr int DocTemplate = 128;
constexpr int Tools = 103;
constexpr int AppName = 57344;
constexpr int Ready = 57345;
constexpr int QuitPrompt = 57665;
constexpr int CloseWindowPrompt = 61190;
constexpr int TaskListPrompt = 61203;
constexpr int AreYouSure = 65018;
constexpr int OptionCaption = 65042;
// Object store messages (%1 is the store file).
constexpr int StoreDamaged = 40100;
constexpr int StoreDamagedKept = 40101;
constexpr int StoreUnreadable = 40102;
constexpr int StoreWriteFailed = 40103;
constexpr int StoreNotAFile = 40104;
constexpr int StoreForeignFile = 40105;
constexpr int StoreDatabaseClosed = 40106;
constexpr int StoreRecordGone = 40107;
constexpr int StoreBadProperty = 40108;
constexpr int StoreFull = 40109;
constexpr int StoreReadOnly = 40110;
// First-start import messages (%1 is the import file).
constexpr int ImportNothing = 40111;
constexpr int ImportNotAFile = 40112;
constexpr int ImportNoLines = 40113;
// Settings file messages (%1 is the file).
constexpr int RegistrySaveFailed = 40114;
constexpr int RegistryDamaged = 40115;
constexpr int RegistryDamagedKept = 40116;
constexpr int RegistryNoCopy = 40117;
constexpr int RegistryLocked = 40118;
} // namespace strid

// The text of string id; empty for an id the table does not hold.
QString loadString(int id);
