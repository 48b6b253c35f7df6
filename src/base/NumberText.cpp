#include "base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : 0;
}

} // namespace

QString CNumberText::RemoveCommas(const QString& text) const {
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(','))
            result.append(c);
    }
    return result;
}

QString CNumberText::GroupThousands(const QString& text) const {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const qsizetype length = point < 0 ? text.size() : point;
    // Built left to right here; the commas land where the right-to-left walk puts them:
    // before every third digit from the right, never first and never after a minus sign.
    QString result;
    result.reserve(text.size() + length / 3);
    for (qsizetype pos = 0; pos < length; ++pos) {
        const qsizetype fromRight = length - pos; // i + 1 of the walk from the right
        if (fromRight % 3 == 0 && fromRight != length && text.at(pos - 1) != QLatin1Char('-'))
            result.append(QLatin1Char(','));
        result.append(text.at(pos));
    }
    if (point >= 0)
        result.append(QStringView(text).mid(point));
    return result;
}

QString CNumberText::FormatDouble(double value, int decimals) const {
    // A double has at most 1074 fraction digits; more only adds zeros that the trim
    // removes again, so a larger request cannot ask for an unbounded buffer.
    const int precision = decimals < 0 ? 6 : std::min(decimals, 1100);
    // to_chars formats as printf does in the C locale, so a device locale with ","
    // as its decimal point cannot leak in.
    std::string buffer(static_cast<size_t>(precision) + 330, '\0');
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, precision)
                         .ptr;
    const QString text = QString::fromLatin1(buffer.data(), end - buffer.data());
    if (decimals != 0 && text.indexOf(QLatin1Char('.'), 1) > 0)
        return TrimZeros(text);
    return text;
}

QString CNumberText::TrimZeros(const QString& text) const {
    for (qsizetype pos = text.size() - 1; pos >= 1; --pos) {
        const QChar c = text.at(pos);
        if (c == QLatin1Char('0'))
            continue;
        return text.left(c == QLatin1Char('.') ? pos : pos + 1);
    }
    return text;
}

double CNumberText::ParseNumber(const QString& text) const {
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QStringView whole = point < 0 ? QStringView(text) : QStringView(text).left(point);
    const QStringView fraction = point < 0 ? QStringView(u"0") : QStringView(text).mid(point + 1);
    const bool negative = whole.startsWith(QLatin1Char('-'));

    double sum = 0;
    const auto add = [&](double contribution) {
        if (negative)
            sum -= contribution;
        else
            sum += contribution;
    };
    // A zero digit adds nothing; skipping it keeps a place beyond 10^308 (an infinite
    // power) from turning the sum into NaN through 0 x infinity.
    const qsizetype length = whole.size();
    for (qsizetype k = 1; k <= length; ++k) {
        if (const int digit = digitValue(whole.at(k - 1)))
            add(digit * std::pow(10.0, static_cast<double>(length - k)));
    }
    for (qsizetype k = 1; k <= fraction.size(); ++k) {
        if (const int digit = digitValue(fraction.at(k - 1)))
            add(digit / std::pow(10.0, static_cast<double>(k)));
    }
    return sum;
}
