#pragma once

// Dialog template ids: the dialogs, property pages and page forms of
// resources/DialogTemplates.cpp.
namespace tmpl {
constexpr int About = 100;
constexpr int PageBar = 131; // the page bar's dialog bar, without controls
constexpr int Note = 135;
constexpr int CitySettings = 136; // main settings sheet: the home city page
constexpr int Trips = 139;        // expense settings sheet: the trips page
constexpr int Rename = 142;       // shared by trips, categories and items
constexpr int Alarm = 182;
constexpr int Items = 183; // expense settings sheet: categories and their items
constexpr int ExchangeRate = 195;
constexpr int Converter = 196;
constexpr int Export = 199;
constexpr int Columns = 213; // expense settings sheet: the list's columns
constexpr int WorldCity = 214;
constexpr int ExpenseEntry = 216;
constexpr int Plan = 218;
constexpr int Reactivate = 227; // ends itself during initialisation
} // namespace tmpl
