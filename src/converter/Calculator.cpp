#include "converter/Calculator.h"

#include <cmath>

namespace {

const QString kZero = QStringLiteral("0");
const QString kMinus = QStringLiteral("-");
const QLatin1Char kPoint('.');
// A number with this many characters before its point takes no digits after it.
constexpr qsizetype kNoDecimalsAfter = 7;

// A number text of the display: an optional sign, digits (grouped or not) and one point;
// or a number still being typed, a lone sign or point ("-", ".", "-."), read as 0.
bool isNumberText(const QString& text) {
    if (text == kMinus || text == QLatin1String(".") || text == QLatin1String("-."))
        return true;
    qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit() && c.unicode() < 128)
            digit = true;
        else if (c == kPoint && !point)
            point = true;
        else if (c != QLatin1Char(',') || point)
            return false;
    }
    return digit;
}

} // namespace

void CCalculator::SetCurrencyMode(bool currency, bool groupThousands) {
    m_currency = currency;
    m_group = groupThousands;
}

// Separators are removed whatever the category: an operand typed as grouped currency is
// still read right after the category changed.
QString CCalculator::Ungrouped(const QString& text) const {
    return m_number.RemoveCommas(text);
}

void CCalculator::Regroup() {
    if (groupThousands())
        m_strDisplay = m_number.GroupThousands(m_number.RemoveCommas(m_strDisplay));
}

// The last result kept at full precision: "%20.20f" with the trailing zeros trimmed.
QString CCalculator::ResultText(double value) const {
    return m_number.FormatDouble(value, 20);
}

void CCalculator::SetDisplay(const QString& text) {
    m_strDisplay = isNumberText(text) ? text : kZero;
    Regroup();
}

double CCalculator::OperandValue(const QString& text) const {
    const QString plain = Ungrouped(text);
    const qsizetype point = plain.indexOf(kPoint);
    const QString whole = point < 0 ? plain : plain.left(point);
    const QString fraction = point < 0 ? kZero : plain.mid(point + 1);
    const double i = m_number.ParseNumber(whole);
    const double f =
        m_number.ParseNumber(fraction) / std::pow(10.0, static_cast<double>(fraction.size()));
    return whole.startsWith(QLatin1Char('-')) ? i - f : i + f;
}

CCalculator::Outcome CCalculator::EnterKey(QString key) {
    if (groupThousands())
        m_strDisplay = m_number.RemoveCommas(m_strDisplay);
    if (!m_strOperator.isEmpty()) {
        // The first key of the second operand: the waiting operator becomes the pending one.
        m_strDisplay.clear();
        m_strPending = m_strOperator;
        m_strOperator.clear();
        if (key == QLatin1String("."))
            key = QStringLiteral("0.");
        m_strLastResult.clear();
    }
    if (m_strDisplay == kZero || m_strEquals == QLatin1String("=")) {
        m_strDisplay.clear();
        m_strEquals.clear();
    }
    const qsizetype point = m_strDisplay.indexOf(kPoint);
    const bool room = m_strDisplay.size() < kMaxDisplayLength &&
                      (point < 0 || (m_strDisplay.size() - point - 1 < kMaxTypedDecimals &&
                                     point != kNoDecimalsAfter));
    Outcome outcome;
    if (room) {
        m_strDisplay += key;
        outcome.refresh = true;
    } else {
        outcome.refused = true;
    }
    // A refused key leaves the display as it was shown, separators included.
    Regroup();
    return outcome;
}

CCalculator::Outcome CCalculator::PointKey() {
    if (!m_strDisplay.contains(kPoint))
        return EnterKey(Ungrouped(m_strDisplay) == kZero ? QStringLiteral("0.")
                                                         : QStringLiteral("."));
    if (!m_strOperator.isEmpty())
        return EnterKey(QStringLiteral("0."));
    return {};
}

void CCalculator::Evaluate() {
    m_strDisplay = Ungrouped(m_strDisplay);
    m_strOperand = Ungrouped(m_strOperand);
    m_strLastResult = Ungrouped(m_strLastResult);
    const double a = OperandValue(m_strOperand);
    double b = OperandValue(m_strDisplay);
    if (m_strOperator == QLatin1String("%"))
        b *= 0.01;
    if (!m_strPending.isEmpty()) {
        double result = 0;
        const QChar op = m_strPending.at(0);
        if (op == QLatin1Char('+'))
            result = a + b;
        else if (op == QLatin1Char('-'))
            result = a - b;
        else if (op == QLatin1Char('*'))
            result = b * a;
        else if (op == QLatin1Char('/'))
            result = b == 0 ? 0 : a / b;
        else if (op == QLatin1Char('%'))
            // "%" followed directly by a number: the first operand percent of the second,
            // so "15 % 80 =" gives 12.
            result = a * b / 100;
        // An overflow is treated like a division by zero, and -0 is shown as 0: the
        // display only ever holds a number that typing can go on from.
        if (!std::isfinite(result) || result == 0)
            result = 0;
        m_strLastResult = ResultText(result);
        m_strDisplay = m_number.FormatDouble(result, -1);
        m_strOperand.clear();
        m_strPending.clear();
    }
    Regroup();
}

CCalculator::Outcome CCalculator::OperatorKey(const QString& op) {
    if (!m_strOperand.isEmpty())
        Evaluate();
    m_strOperand = m_strDisplay;
    m_strOperator = op;
    return {true, false, false};
}

CCalculator::Outcome CCalculator::MemoryAddKey() {
    const QString shown = Ungrouped(m_strDisplay);
    if (shown == kZero || shown == kMinus) // a lone sign is 0 too
        return {};
    const QString& x =
        !m_strLastResult.isEmpty() && OperandValue(m_strLastResult) != 0 ? m_strLastResult : shown;
    if (m_strMemory.isEmpty())
        m_strMemory = shown;
    else {
        const double sum = m_number.ParseNumber(m_strMemory) + OperandValue(x);
        m_strMemory = ResultText(std::isfinite(sum) ? sum : 0); // an overflow, as in Evaluate
    }
    return {false, false, true};
}

CCalculator::Outcome CCalculator::Press(int key) {
    static const char* const digits[kKeyCount] = {
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "7",     "8", "9",
        nullptr, nullptr, "4",     "5",     "6",     nullptr, nullptr, "1", "2",
        "3",     nullptr, nullptr, "0",     nullptr, nullptr, nullptr};
    if (key < 0 || key >= kKeyCount)
        return {};
    if (digits[key])
        return EnterKey(QString::fromLatin1(digits[key]));

    const Outcome refresh{true, false, false};
    switch (key) {
    case MemoryClear:
        m_strMemory.clear();
        return {false, false, true};
    case MemoryRecall:
        if (m_strMemory.isEmpty())
            return {};
        // A recalled value is a new second operand, as if it had been typed: "5 + MR ="
        // adds the memory to 5 instead of dropping the 5.
        if (!m_strOperator.isEmpty()) {
            m_strPending = m_strOperator;
            m_strOperator.clear();
            m_strLastResult.clear();
        }
        m_strDisplay = m_number.FormatDouble(m_number.ParseNumber(m_strMemory), -1);
        // A whole number, as after "=": the next digit starts a new one.
        m_strEquals = QStringLiteral("=");
        Regroup();
        return refresh;
    case Reciprocal: {
        m_strEquals = QStringLiteral("=");
        const double v = OperandValue(m_strDisplay);
        const double inverse = v == 0 ? 0 : 1 / v;
        m_strDisplay = m_number.FormatDouble(std::isfinite(inverse) ? inverse : 0, -1);
        m_strOperator.clear();
        Regroup();
        return refresh;
    }
    case Percent:
        m_strOperator = QStringLiteral("%");
        if (!m_strOperand.isEmpty())
            Evaluate();
        m_strOperand = m_strDisplay;
        return refresh;
    case Backspace: {
        m_strDisplay = Ungrouped(m_strDisplay);
        if (m_strDisplay != kZero && !m_strDisplay.isEmpty() && m_strEquals.isEmpty()) {
            // A lone sign stays, so that the digits typed next build a negative number.
            m_strDisplay.chop(1);
            if (m_strDisplay.isEmpty())
                m_strDisplay = kZero;
        }
        Regroup();
        return refresh;
    }
    case MemoryAdd:
        return MemoryAddKey();
    case Divide:
        return OperatorKey(QStringLiteral("/"));
    case Multiply:
        return OperatorKey(QStringLiteral("*"));
    case Subtract:
        return OperatorKey(QStringLiteral("-"));
    case Add:
        return OperatorKey(QStringLiteral("+"));
    case Negate:
        if (m_strDisplay == kZero || m_strDisplay == kMinus)
            return {};
        if (m_strDisplay.startsWith(QLatin1Char('-')))
            m_strDisplay.remove(0, 1);
        else
            m_strDisplay.prepend(QLatin1Char('-'));
        return refresh;
    case ClearEntry:
        m_strDisplay = kZero;
        return refresh;
    case Clear:
        m_strDisplay = kZero;
        m_strOperator.clear();
        m_strLastResult.clear();
        return refresh;
    case Point:
        return PointKey();
    case Equals:
        Evaluate();
        m_strEquals = QStringLiteral("=");
        return refresh;
    default:
        return {};
    }
}

int CCalculator::KeyOfCharacter(QChar c) {
    switch (c.unicode()) {
    case u'0':
        return Zero;
    case u'1':
        return One;
    case u'2':
        return Two;
    case u'3':
        return Three;
    case u'4':
        return Four;
    case u'5':
        return Five;
    case u'6':
        return Six;
    case u'7':
        return Seven;
    case u'8':
        return Eight;
    case u'9':
        return Nine;
    case u'.':
    case u',': // the decimal key of a keypad in a comma locale
        return Point;
    case u'+':
        return Add;
    case u'-':
        return Subtract;
    case u'*':
        return Multiply;
    case u'/':
        return Divide;
    case u'%':
        return Percent;
    case u'=':
        return Equals;
    default:
        return -1;
    }
}
