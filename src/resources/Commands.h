#pragma once

// Command ids of menus, toolbars, accelerators and popup menus.
namespace cmd {
constexpr int MainSettings = 32773;
constexpr int ExpenseSettings = 32778;
constexpr int About = 57664;
constexpr int Exit = 57665;
constexpr int Help = 57670;
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileSave = 57603;
constexpr int EditUndo = 57643;
constexpr int EditCut = 57635;
constexpr int EditCopy = 57634;
constexpr int EditPaste = 57637;
constexpr int ToolsMenuButton = 106;
constexpr int NewExpense = 32777;
constexpr int ExpenseSummary = 32790;
constexpr int ConverterSwap = 32789;
constexpr int PlannerMenu = 32791;
constexpr int PlannerNone = 32793;

// The entries of a page's own popup menu, which only that page handles, so pages share
// these numbers.
constexpr int CopyNumber = 10; // converter: copy the tapped number
constexpr int CopyCancel = 11;
constexpr int ExpenseModify = 10; // expense list
constexpr int ExpenseDelete = 11;
constexpr int PlanAddFolder = 10; // planner tree; PlanAddFolder to PlanAdd run in this order
constexpr int PlanAddChecklist = 11;
constexpr int PlanAddNote = 12;
constexpr int PlanModify = 13;
constexpr int PlanDelete = 14;
constexpr int PlanAdd = 15;
constexpr int FirstCityHit = 10; // world map: entry k of the cities near a tap is FirstCityHit + k
} // namespace cmd
