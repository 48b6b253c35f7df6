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
} // namespace strid

// The text of string id; empty for an id the table does not hold.
QString loadString(int id);
