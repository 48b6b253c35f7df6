#pragma once

#include <QString>

// Number text with "." as the decimal point and "," as the thousands separator, whatever
// the device's regional settings say. The operations stay members of a stateless object
// that callers make on the stack, so call sites read as everywhere else in the program.
class CNumberText {
public:
    virtual ~CNumberText() = default;

    QString RemoveCommas(const QString& text) const;
    // Inserts "," between groups of three digits of the integer part; apply it last.
    QString GroupThousands(const QString& text) const;
    // "%.<n>f" (n < 0: "%f"), then trailing zeros trimmed unless n is 0.
    QString FormatDouble(double value, int decimals) const;
    // For fixed-point text that contains a ".": drops trailing zeros, and the point when
    // nothing is left behind it.
    QString TrimZeros(const QString& text) const;
    // The digit-by-digit running sum: every character takes a place, non-digits count 0.
    double ParseNumber(const QString& text) const;
};
