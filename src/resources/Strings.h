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
// The world city page's fact lines.
constexpr int CityCountryLabel = 61218;
constexpr int CityDateLabel = 61219;
constexpr int CityVoltageLabel = 61220;
constexpr int CityCurrencyLabel = 61222;
constexpr int CityLocationLabel = 65015;
constexpr int CityCountryCodeLabel = 65046;
constexpr int CityAreaCodeLabel = 65047;
constexpr int CityAirportLabel = 65048;
constexpr int West = 65049;
constexpr int East = 65050;
constexpr int North = 65051;
constexpr int South = 65052;
} // namespace strid

// The text of string id; empty for an id the table does not hold.
QString loadString(int id);
