#pragma once

#include <QString>

// The in-memory currency list shared by the converter, the rate screens and the expenses.
// Its order is the order of every currency list; rate = units of the currency per unit of
// the common reference.
struct CurrencyEntry {
    QString code;
    QString name;
    double rate = 0.0;
};

constexpr int kCurrencyCapacity = 166;

extern CurrencyEntry CurrencyTable[kCurrencyCapacity];
extern int currencyCount; // entries in use, 0 until the currency database is loaded
