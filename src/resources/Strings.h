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
// Trips, categories and items, columns of the expense list.
constexpr int Add = 65000;
constexpr int Delete = 65029;
constexpr int CreateTripHint = 65031;
constexpr int Rename = 65044;
constexpr int Export = 65045;
constexpr int ColumnNames = 65057;
constexpr int ColumnPageHeading = 65058;
constexpr int ColumnTitle = 65059;
constexpr int ColumnMove = 65060;
constexpr int ExpenseCategory = 65066;
constexpr int ExpenseItem = 65067;
constexpr int DuplicateTrip = 41300;
constexpr int SelectTrip = 41301;
constexpr int DuplicateCategory = 41302;
constexpr int DuplicateItem = 41303;
constexpr int NameTooLong = 41304; // %1 is the longest length
constexpr int NameHasLineBreak = 41305;
// Expense entry, list, summary and export.
constexpr int ModifyDetail = 102;
constexpr int ExportCompleted = 65025;
constexpr int SummaryCaption = 65028;
constexpr int Total = 65030;
constexpr int DateLabel = 65032;
constexpr int AmountLabel = 65034;
constexpr int NoteLabel = 65037;
constexpr int EditCategory = 65056;
constexpr int PaymentLabel = 65063;
constexpr int ReceiptLabel = 65064;
constexpr int TripLabel = 65065;
constexpr int CurrencyHeader = 61222;
constexpr int ExchangeRate = 61223;
} // namespace strid

// The text of string id; empty for an id the table does not hold.
QString loadString(int id);
