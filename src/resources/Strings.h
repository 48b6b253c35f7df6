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
constexpr int CopyNumber = 65005;
constexpr int CopyCancel = 65006;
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
constexpr int StoreBusy = 40160;         // %1 seconds
constexpr int StoreWaiting = 40161;      // %1 the store file, %2 seconds
constexpr int StoreNewerVersion = 40162; // %1 the file's store version, %2 this program's
// Main settings page.
constexpr int TodaysZoneRules = 40300;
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
constexpr int NameInvisible = 41306;
constexpr int NameHasDirection = 41307;
// The world city page's fact lines.
constexpr int CityCountryLabel = 61218;
constexpr int CityDateLabel = 61219;
constexpr int CityVoltageLabel = 61220;
constexpr int Currency = 61222; // also the rate list's heading
constexpr int CityLocationLabel = 65015;
constexpr int CityCountryCodeLabel = 65046;
constexpr int CityAreaCodeLabel = 65047;
constexpr int CityAirportLabel = 65048;
constexpr int West = 65049;
constexpr int East = 65050;
constexpr int North = 65051;
constexpr int South = 65052;
constexpr int CityTableRules = 40301;
constexpr int ZoneDataVersion = 40302; // %1 the version of the system's zone data
// Checklist and planner.
constexpr int AddFolder = 65009;
constexpr int AddChecklist = 65010;
constexpr int AddNote = 65017;
constexpr int AddPlan = 65027;
constexpr int ModifyDetail = 102;
constexpr int DeleteThisData = 32774;
constexpr int PlanIcon = 65036;
constexpr int PlanSubject = 65035;
constexpr int PlannerDeleteStopped = 40250;
// The exchange-rate page and the rate download.
constexpr int CodeHeading = 65026;
constexpr int RateTableLabel = 65038;
constexpr int CommaLabel = 65039;
constexpr int DecimalLabel = 65040;
constexpr int DownloadButton = 65041;
constexpr int ConnectPrompt = 65053;     // %1 is the rate server
constexpr int LastDownloadLabel = 65054; // the date follows
constexpr int LastDownloadNever = 40240;
// The desktop notification of a ringing alarm.
constexpr int AlarmNoticeSummary = 40241; // %1 is the alarm's time
constexpr int AlarmNoticeBody = 40242;    // %1 is the alarm (1 or 2), %2 the home city
constexpr int AlarmNoticeStop = 40243;
constexpr int DownloadDone = 65061;
constexpr int ConverterDisplayLabel = 65068;
constexpr int DisplayByName = 65069;
constexpr int DisplayByCode = 65070;
constexpr int DownloadFailed = 40200;
constexpr int DownloadDenied = 40201;
constexpr int DownloadDeniedCaption = 40202;
constexpr int RateServerLabel = 40203;
constexpr int NoRateServer = 40204;
constexpr int BadRateServer = 40205;    // %1 is the setting
constexpr int BadRate = 40206;          // %1 is the rate kept
constexpr int DownloadProgress = 40207; // %1 is the server
constexpr int DownloadCancel = 40208;
constexpr int DownloadStalled = 40209;   // %1 seconds
constexpr int DownloadTooSlow = 40210;   // %1 seconds
constexpr int RatesXmlMalformed = 40211; // %1 line, %2 the parser's text
constexpr int RatesXmlWithoutRates = 40212;
constexpr int RatesXmlWithoutDollar = 40213;
constexpr int DownloadNoMemory = 40214;
constexpr int NoUsableRates = 40220;
constexpr int DownloadReceiving = 40221; // %1 is the server, %2 the bytes so far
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
// Expense entry, list, summary and export.
constexpr int ExportCompleted = 65025; // %1 is the file's path
constexpr int SummaryCaption = 65028;
constexpr int Total = 65030;
constexpr int DateLabel = 65032;
constexpr int AmountLabel = 65034;
constexpr int NoteLabel = 65037;
constexpr int EditCategory = 65056;
constexpr int PaymentLabel = 65063;
constexpr int ReceiptLabel = 65064;
constexpr int TripLabel = 65065;
constexpr int ExchangeRate = 61223;
} // namespace strid

// The text of string id; empty for an id the table does not hold.
QString loadString(int id);
