#pragma once

// Command ids of menus, toolbars and accelerators.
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
} // namespace cmd
