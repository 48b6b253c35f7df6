#pragma once

#include <QString>
#include <optional>

// The in-memory currency list shared by the converter, the rate screens and the expenses.
// Its order is the order of every currency list; rate = units of the currency per unit of
// the common reference.
struct CurrencyEntry {
    QString code;
    QString name;
    double rate = 0.0;
};

constexpr int kCurrencyCapacity = 166;

// The table itself: one per program, owned here and reached through currencyTable().
struct CurrencyTable {
    CurrencyEntry entries[kCurrencyCapacity];
    int count = 0; // entries in use, 0 until the currency database is loaded

    // Empty again, as a fresh process has it before the currency database is loaded.
    void reset() { *this = CurrencyTable(); }
};
CurrencyTable& currencyTable();

// What every conversion shows for an amount that has no value: a currency without a rate.
inline const QString kNoConversionText = QStringLiteral("?");

// The decimals an amount of the currency (an ISO 4217 code) is normally written with: 2 for
// most, 0 for the yen, 3 for the Kuwaiti dinar.
int CurrencyDecimalsOf(const QString& code);

// A rate that converts: finite and greater than 0.
bool UsableRate(double rate);
// amount in currency from (a table index) expressed in currency to; nullopt when either
// index names no entry, either rate is not usable or the result is not finite.
std::optional<double> ConvertCurrency(int from, int to, double amount);
