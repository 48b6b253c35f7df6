#pragma once

#include <QString>
#include <optional>

// The converter's categories and their units. Index 0 is the currency category, whose
// units are the entries of CurrencyTable.
constexpr int kUnitCategoryCount = 12;
constexpr int kUnitSlots = 12;
constexpr int kCurrencyCategory = 0;
constexpr int kTemperatureCategory = 4;

QString UnitCategoryName(int category);
// Units of a category up to its end marker; 0 for the currency category and out of range.
int UnitCount(int category);
// The unit names of every category. One table per program, owned here and reached through
// unitNames(); they may be adjusted once at start-up (the temperature and squared names).
struct UnitNameTable {
    QString names[kUnitCategoryCount][kUnitSlots];

    UnitNameTable(); // the names as shipped, before AdjustUnitNames
    void reset() { *this = UnitNameTable(); }
};
UnitNameTable& unitNames();
extern const double UnitFactors[kUnitCategoryCount][kUnitSlots];

// Once at start-up, before a unit list is shown: the degree signs of Celsius and Fahrenheit
// and, in each unit name, the first "2" as a superscript two.
void AdjustUnitNames();

// value in unit from of category, expressed in unit to. Currency units are indexes into
// currencyTable() and convert as ConvertCurrency does (nullopt without usable rates). An index
// outside a unit category's units gives the value back unchanged.
std::optional<double> ConvertValue(int category, int from, int to, double value);
// The result as the converter shows it: temperature with up to six decimals, the others
// with up to decimals, and currencies grouped in thousands when group is set; "?" for no
// result.
QString FormatResult(int category, std::optional<double> result, int decimals, bool group);
