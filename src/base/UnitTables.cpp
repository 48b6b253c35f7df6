/*
 * Holds the names and factors of the measuring units, converts values between them and turns
 * results into text. A category number picks the row and a unit number the column, in the names
 * and the factors alike. ConvertValue sends currencies to ConvertCurrency and temperatures to
 * their own formulas, and scales the rest by a ratio of factors; FormatResult then takes its
 * optional result, where no value means that no conversion was possible.
 */
#include "base/UnitTables.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"

#include <algorithm>
#include <iterator>

namespace {
const char* const categoryNames[kUnitCategoryCount] = {
    "Currency", "Length", "Weight",   "Area",    "Temperature", "Volume",
    "Speed",    "Data",   "Pressure", "Density", "Power",       "Energy"};
}

#define U(text) QStringLiteral(text)
// Ends a row's names; UnitCount stops here, so no unit may itself be called "/".
#define END QStringLiteral("/")

namespace {
// The order within a row must match the row of UnitFactors: moving a name without its factor would
// convert with the wrong unit. The currency row stays empty because currencies are not listed
// here.
const QString kShippedUnitNames[kUnitCategoryCount][kUnitSlots] = {
    {},
    {U("mm"), U("cm"), U("m"), U("km"), U("inch"), U("foot"), U("yard"), U("mile"), U("sea mile"),
     END},
    {U("g"), U("kg"), U("tonne"), U("pound"), U("ounce"), END},
    {U("cm2"), U("m2"), U("km2"), U("acre"), U("ft2"), END},
    {U("Celsius"), U("Fahrenheit"), U("Kelvin"), END},
    {U("CC"), U("liter"), U("kilo liter"), U("cubic m"), U("cubic cm"), U("cubic ft"),
     U("cubic inch"), U("cubic yard"), END},
    {U("m/s"), U("cm/s"), U("m/min"), U("km/hr"), U("ft/s"), U("ft/min"), U("mile/hr"),
     U("sea mile/hr"), END},
    {U("Bit (b)"), U("Byte (B)"), U("kilobit (Kb)"), U("kilobyte (KB)"), U("megabit (Mb)"),
     U("megabyte (MB)"), U("gigabit (Gb)"), U("gigabyte (GB)"), END},
    {U("atm"), U("pascal"), U("bar"), U("torr"), U("mmHg"), U("inHg"), U("cmHg"), U("pound/in^2"),
     U("kPa"), U("millibar"), END},
    // 1000 per g/cm^3 is kilograms per cubic metre: the label says so, to match the factor.
    {U("g/cm^3"), U("kg/m^3"), U("lbm/ft^3"), U("lbm/in^3"), END},
    {U("Hp"), U("watt"), U("kilowatt"), U("kg-m/s"), U("Btu/s"), U("Btu/min"), U("Btu/hr"),
     U("kilocalorie/s"), U("kilocalorie/min"), U("kilocalorie/hr"), END},
    {U("joule"), U("Btu"), U("kilocalorie"), U("Hp-hr"), U("kilowatt-hr"), U("kilowatt-s"),
     U("watt-hr"), U("watt-s"), END},
};
} // namespace

#undef U
#undef END

UnitNameTable::UnitNameTable() {
    for (int category = 0; category < kUnitCategoryCount; ++category)
        std::copy(std::begin(kShippedUnitNames[category]), std::end(kShippedUnitNames[category]),
                  std::begin(names[category]));
}

// The changeable copy of the shipped names, made at the first call, which must not come before
// kShippedUnitNames is initialised, as it could from another file's static initialiser.
UnitNameTable& unitNames() {
    static UnitNameTable table;
    return table;
}

// How many of each unit make one base unit: the literals are deliberately the program's
// historical ones, not exact definitions.
const double UnitFactors[kUnitCategoryCount][kUnitSlots] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1000, 100, 1, 0.001, 39.37007874017, 3.280839895014, 1.093613298338, 0.0006213711922373,
     0.0005399591385},
    {1000, 1, 0.001, 2.20462, 35.247},
    {10000000000, 1000000, 1, 247.106, 10763910.41671},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1000, 1, 0.001, 0.001000028, 1000.028, 0.03531565553216, 61.02545275957, 0.001307987241932},
    {1, 100, 60, 3.6, 3.281, 196.85, 2.237, 1.933},
    {8388608, 1048576, 8192, 1024, 8, 1, 0.0078125, 0.0009765625},
    {1, 101325, 1.01325, 760, 760.0000001, 29.92132, 76, 14.69595, 101.325, 1013.25},
    {1, 1000, 62.428, 0.03613},
    {1, 745.7, 0.7457, 76.04, 0.7068, 42.408, 2554.48, 0.1781073544, 10.68644127, 641.186476},
    {1000, 0.9478, 0.2388, 0.0003725, 0.00027777, 1, 0.27777777, 1000},
};

QString UnitCategoryName(int category) {
    if (category < 0 || category >= kUnitCategoryCount)
        return QString();
    return QString::fromLatin1(categoryNames[category]);
}

int UnitCount(int category) {
    if (category <= kCurrencyCategory || category >= kUnitCategoryCount)
        return 0;
    int count = 0;
    // A row ends at "/", at an empty name or when its slots run out. The length row gives 9, as
    // "/" stands at index 9.
    while (count < kUnitSlots && !unitNames().names[category][count].isEmpty() &&
           unitNames().names[category][count] != QLatin1String("/"))
        ++count;
    return count;
}

// Changes the names in the shared table, so lists filled earlier keep the old texts. Just the
// first "2" of a name becomes a superscript ("cm2" to "cm²"). The number of units stays the same,
// since no name becomes empty or "/".
void AdjustUnitNames() {
    const QChar degree(176);
    unitNames().names[kTemperatureCategory][0] = QString(degree) + QLatin1Char('C');
    unitNames().names[kTemperatureCategory][1] = QString(degree) + QLatin1Char('F');
    for (int category = kCurrencyCategory + 1; category < kUnitCategoryCount; ++category) {
        for (QString& name : unitNames().names[category]) {
            const qsizetype two = name.indexOf(QLatin1Char('2'));
            if (two >= 0)
                name[two] = QChar(178);
        }
    }
}

namespace {

// Units 0 Celsius, 1 Fahrenheit, 2 Kelvin; the Kelvin offset is the program's 273.
double convertTemperature(int from, int to, double value) {
    constexpr double fiveNinths = 0.5555555555555556;
    // With both units in 0 to 2, each pair has its own key: Fahrenheit to Kelvin is 1 * 3 + 2 = 5,
    // and 212 becomes 180 * 5/9 + 273 = 373. Equal units reach the default.
    switch (from * 3 + to) {
    case 0 * 3 + 1:
        return value * 1.8 + 32;
    case 0 * 3 + 2:
        return value + 273;
    case 1 * 3 + 0:
        return (value - 32) * fiveNinths;
    case 1 * 3 + 2:
        return (value - 32) * fiveNinths + 273;
    case 2 * 3 + 0:
        return value - 273;
    case 2 * 3 + 1:
        return (value - 273) * 1.8 + 32;
    default:
        return value;
    }
}

} // namespace

std::optional<double> ConvertValue(int category, int from, int to, double value) {
    // Comes before the test for equal units, so ConvertCurrency also decides about a currency
    // converted to itself.
    if (category == kCurrencyCategory)
        return ConvertCurrency(from, to, value);
    if (from == to)
        return value;
    const int units = UnitCount(category);
    // An unknown category has 0 units and ends here too, so the factor table is not read outside
    // its rows.
    if (from < 0 || to < 0 || from >= units || to >= units)
        return value;
    // Has to precede the ratio: the temperature factors are all 0, and 0 / 0 would give NaN.
    if (category == kTemperatureCategory)
        return convertTemperature(from, to, value);
    // Dividing by the source factor gives base units, multiplying by the target factor the result:
    // 5 km to m is 5 * (1 / 0.001) = 5000.
    return value * (UnitFactors[category][to] / UnitFactors[category][from]);
}

QString FormatResult(int category, std::optional<double> result, int decimals, bool group) {
    if (!result)
        return kNoConversionText;
    const CNumberText number;
    // Temperatures ignore the chosen decimals: -1 asks for six, and trailing zeros are trimmed, so
    // 37 shows as "37".
    if (category == kTemperatureCategory)
        return number.FormatDouble(*result, -1);
    const QString text = number.FormatDouble(*result, decimals);
    // Grouping follows the trimming: 1234567.5 with two decimals is first "1234567.5", then
    // "1,234,567.5".
    if (category == kCurrencyCategory && group)
        return number.GroupThousands(text);
    return text;
}
