/*
 * Owns the one currency table and converts between its entries by the ratio of their rates.
 */
#include "base/CurrencyTable.h"

#include <cmath>

CurrencyTable& currencyTable() {
    static CurrencyTable table;
    return table;
}

bool UsableRate(double rate) {
    return std::isfinite(rate) && rate > 0.0;
}

std::optional<double> ConvertCurrency(int from, int to, double amount) {
    // Capping count keeps an index that passes the check inside the array.
    const int count =
        currencyTable().count < kCurrencyCapacity ? currencyTable().count : kCurrencyCapacity;
    if (from < 0 || to < 0 || from >= count || to >= count)
        return std::nullopt;
    // With rates 2 and 3, an amount of 10 becomes 10 * (3 / 2) = 15.
    const double fromRate = currencyTable().entries[from].rate;
    const double toRate = currencyTable().entries[to].rate;
    if (!UsableRate(fromRate) || !UsableRate(toRate))
        return std::nullopt;
    // The quotient of the rates first, as every conversion of the program takes it.
    const double result = amount * (toRate / fromRate);
    // Usable rates can still overflow the result, and a NaN or infinite amount also ends here.
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}
