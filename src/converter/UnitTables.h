#pragma once

#include <QString>

// The converter's categories and their units. Index 0 is the currency category, whose
// units are the entries of CurrencyTable.
constexpr int kUnitCategoryCount = 12;
constexpr int kUnitSlots = 12;
constexpr int kCurrencyCategory = 0;
constexpr int kTemperatureCategory = 4;

QString UnitCategoryName(int category);
// Units of a category up to its end marker; 0 for the currency category and out of range.
int UnitCount(int category);
// Unit names may be adjusted once at start-up (the temperature and squared names).
extern QString UnitNames[kUnitCategoryCount][kUnitSlots];
extern const double UnitFactors[kUnitCategoryCount][kUnitSlots];
