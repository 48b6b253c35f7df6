#pragma once

// Toolbar ids: the toolbars of resources/Menus.cpp, each with its picture strip
// resources/toolbars/<id>.svg.
namespace toolbar {
constexpr int Expenses = 181;  // new expense, summary
constexpr int Note = 197;      // cut, copy, paste
constexpr int Converter = 203; // swap the units
constexpr int Planner = 207;   // the planner's menu, none
} // namespace toolbar
