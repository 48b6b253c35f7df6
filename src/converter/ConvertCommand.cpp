/*
 * Runs the unit converter from a command line: two unit names, then optional keypad keys. Unit
 * names are looked up among their aliases, and the category is either given or deduced as the
 * single one holding both units. The key words are all translated into key ids before the first is
 * pressed on a fresh CCalculator, whose display text is then converted and printed. A bad name or
 * key ends the command with a message and a usage status, before anything goes to the normal
 * output.
 */
#include "converter/ConvertCommand.h"

#include "base/CurrencyTable.h"
#include "base/UnitTables.h"
#include "converter/Calculator.h"
#include "converter/UnitChoice.h"
#include "platform/CommandOptions.h"

#include <QRegularExpression>

namespace {

constexpr int kUsageError = 2;

// Shown by the help text and by the unknown-key message, so it has to be kept in step with
// kKeyNames.
const char* const kKeyList = "digits, numbers such as 12.5, . + - * / = % 1/x +/- back CE C "
                             "MC MR M+";

struct KeyName {
    const char* name;
    int key;
};

// Digits are missing here because NumberKeys handles them. "." and "-" must be listed, as its
// pattern needs at least one digit. Words are compared whole and without case, so "c" is Clear and
// never the start of "CE".
const KeyName kKeyNames[] = {
    {".", CCalculator::Point},        {"+", CCalculator::Add},
    {"-", CCalculator::Subtract},     {"*", CCalculator::Multiply},
    {"/", CCalculator::Divide},       {"=", CCalculator::Equals},
    {"%", CCalculator::Percent},      {"1/x", CCalculator::Reciprocal},
    {"+/-", CCalculator::Negate},     {"back", CCalculator::Backspace},
    {"CE", CCalculator::ClearEntry},  {"C", CCalculator::Clear},
    {"MC", CCalculator::MemoryClear}, {"MR", CCalculator::MemoryRecall},
    {"M+", CCalculator::MemoryAdd},
};

// The names a unit answers to: as the lists show it, in plain letters ("cm2" for the
// superscript two), the temperature units by word and letter, and the data units by the
// abbreviation in their name.
QStringList unitAliases(int category, int unit) {
    const QString shown = unitNames().names[category][unit];
    QString plain = shown;
    plain.replace(QChar(178), QLatin1Char('2'));
    // The order matters: unitNamesOf takes entry 1, the plain spelling, for its messages.
    QStringList aliases = {shown, plain};
    if (category == kTemperatureCategory) {
        static const char* const words[] = {"Celsius", "Fahrenheit", "Kelvin"};
        static const char* const letters[] = {"C", "F", "K"};
        // Both arrays hold three entries, so a further temperature unit needs a word and a letter
        // here.
        aliases << QLatin1String(words[unit]) << QLatin1String(letters[unit]);
    }
    // Picks up what stands in brackets at the end of a name: one ending in "(MB)" also answers to
    // "MB". It runs on the plain spelling, so a superscript two is already a "2".
    static const QRegularExpression abbreviation(QStringLiteral("\\(([^)]+)\\)$"));
    const QRegularExpressionMatch match = abbreviation.match(plain);
    if (match.hasMatch())
        aliases << match.captured(1);
    return aliases;
}

int categoryByName(const QString& text) {
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    // A number is taken as an index only: "4" is category 4, while "12" is out of range and is not
    // tried as a name.
    if (isNumber)
        return index >= 0 && index < kUnitCategoryCount ? index : -1;
    for (int category = 0; category < kUnitCategoryCount; ++category) {
        if (UnitCategoryName(category).compare(text, Qt::CaseInsensitive) == 0)
            return category;
    }
    return -1;
}

QString unitNamesOf(int category) {
    // UnitCount is 0 for currencies, so the loop below would give an empty list.
    if (category == kCurrencyCategory)
        return QStringLiteral("give a currency code of the rate table");
    QStringList names;
    for (int i = 0; i < UnitCount(category); ++i)
        names << unitAliases(category, i).value(1);
    return names.join(QStringLiteral(", "));
}

QString categoryNames() {
    QStringList names;
    for (int category = 0; category < kUnitCategoryCount; ++category)
        names << UnitCategoryName(category);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString ConvertCommandHelp() {
    // The names run over several lines of at most 80 characters.
    QString text = QStringLiteral("      NAME (unless given, FROM's category) is 0 to %1 or:")
                       .arg(kUnitCategoryCount - 1);
    qsizetype lineStart = 0;
    for (int category = 0; category < kUnitCategoryCount; ++category) {
        const QString word = QLatin1Char(' ') + UnitCategoryName(category) +
                             (category + 1 < kUnitCategoryCount ? QStringLiteral(",") : QString());
        // Each word carries its leading space and its comma, so the sum is the line's full length:
        // 75 characters plus a word of 6 make 81 and start a new line.
        if (text.size() - lineStart + word.size() > 80) {
            text += QStringLiteral("\n       ");
            // Steps back over the seven spaces of the indent, to the first character after the
            // line break.
            lineStart = text.size() - 7;
        }
        text += word;
    }
    return text + QStringLiteral("\n      KEY: %1\n").arg(QLatin1String(kKeyList));
}

int FindUnitByName(int category, const QString& name) {
    if (category == kCurrencyCategory) {
        // The result is an index into currencyTable(), the form ConvertValue expects for
        // currencies. The loop is held to the capacity as well as to the count.
        for (int i = 0; i < currencyTable().count && i < kCurrencyCapacity; ++i) {
            if (currencyTable().entries[i].code.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }
    const int count = UnitCount(category);
    // An exact match goes first, so that names differing only in case, such as "Mb" and "MB", stay
    // apart. Only then is case ignored, and the name must fit a single unit.
    for (int unit = 0; unit < count; ++unit) {
        if (unitAliases(category, unit).contains(name))
            return unit;
    }
    int found = -1;
    for (int unit = 0; unit < count; ++unit) {
        if (unitAliases(category, unit).contains(name, Qt::CaseInsensitive)) {
            if (found >= 0)
                return -1; // "mb" could be megabit or megabyte
            found = unit;
        }
    }
    return found;
}

namespace {
// The categories that have a unit of that name, for a message.
QString categoriesOf(const QString& name) {
    // Stays empty when no category knows the name, which runConvertCommand reads as an unknown
    // unit.
    QStringList holders;
    for (int category = 0; category < kUnitCategoryCount; ++category) {
        if (FindUnitByName(category, name) >= 0)
            holders << UnitCategoryName(category);
    }
    return holders.join(QStringLiteral(" and "));
}
} // namespace

bool KeysOfWord(const QString& word, QList<int>& keys) {
    for (const KeyName& entry : kKeyNames) {
        if (word.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0) {
            keys << entry.key;
            return true;
        }
    }
    // Named keys were tried first; what is left has to be a number. On false, keys is unchanged.
    return NumberKeys(word, keys);
}

bool NumberKeys(const QString& number, QList<int>& keys) {
    // Accepts "12", "12." and ".5", but no thousands separators, exponent or plus sign.
    static const QRegularExpression shape(QStringLiteral("^(-?)([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    const QRegularExpressionMatch match = shape.match(number);
    if (!match.hasMatch())
        return false;
    for (const QChar c : match.captured(2))
        keys << CCalculator::KeyOfCharacter(c);
    // The sign goes last, as the Negate key: Subtract would start an operation, and Negate does
    // nothing while the display is still "0". "-12.5" becomes 1, 2, point, 5, Negate.
    if (!match.captured(1).isEmpty())
        keys << CCalculator::Negate;
    return true;
}

std::optional<int> runConvertCommand(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err) {
    // No value means that the command is not "convert" and nothing was done; otherwise the result
    // is the exit status.
    if (arguments.isEmpty() || arguments[0] != u"convert")
        return std::nullopt;
    const auto fail = [&](const QString& message) {
        err << "roamwise: " << message << '\n';
        err.flush();
        return kUsageError;
    };

    // The keypad's minus and negative numbers are no options (see CommandOptions).
    CommandOptions options;
    options.addValue(QStringLiteral("--category"), QStringLiteral("NAME"));
    if (!options.parse(arguments.mid(1), err)) {
        err.flush();
        return kUsageError;
    }
    const QStringList& args = options.arguments();
    // -1 stands for "not named" and makes the search below deduce the category.
    int category = -1;
    if (const std::optional<QString> name = options.value(QStringLiteral("--category"))) {
        category = categoryByName(*name);
        if (category < 0)
            return fail(QStringLiteral("unknown category \"%1\" (%2)").arg(*name, categoryNames()));
    }
    if (args.size() < 2)
        return fail(QStringLiteral("usage: roamwise convert [--category NAME] FROM TO [KEY ...]"));
    const QString& fromName = args[0];
    const QString& toName = args[1];

    if (category < 0) {
        QStringList holders;
        for (int c = 0; c < kUnitCategoryCount; ++c) {
            // Both units must be in the same category. The search goes on after the first hit, so
            // that a pair fitting several categories is refused instead of settled by table order.
            if (FindUnitByName(c, fromName) >= 0 && FindUnitByName(c, toName) >= 0) {
                if (category < 0)
                    category = c;
                holders << UnitCategoryName(c);
            }
        }
        if (holders.size() > 1)
            return fail(QStringLiteral("\"%1\" and \"%2\" are units of %3; name one with "
                                       "--category")
                            .arg(fromName, toName, holders.join(QStringLiteral(" and "))));
        if (category < 0) {
            // Tells the two causes apart: a name that no category knows, with FROM reported before
            // TO, or two known units without a common category.
            const QString where[2] = {categoriesOf(fromName), categoriesOf(toName)};
            for (int i = 0; i < 2; ++i) {
                if (where[i].isEmpty())
                    return fail(QStringLiteral("unknown unit \"%1\" (give a unit name or a "
                                               "currency code of the rate table)")
                                    .arg(args[i]));
            }
            return fail(QStringLiteral("\"%1\" is a unit of %2 and \"%3\" of %4; both must "
                                       "be of one category")
                            .arg(fromName, where[0], toName, where[1]));
        }
    }
    const int from = FindUnitByName(category, fromName);
    const int to = FindUnitByName(category, toName);
    // Can fail only when --category was given; a deduced category is already known to hold both
    // units.
    for (const auto& [unit, name] : {std::pair(from, fromName), std::pair(to, toName)}) {
        if (unit < 0)
            return fail(QStringLiteral("unknown unit \"%1\" in %2 (%3)")
                            .arg(name, UnitCategoryName(category), unitNamesOf(category)));
    }

    // The words are all translated before any key is pressed, so an unknown one leaves no partial
    // result.
    QList<int> keys;
    for (const QString& word : args.mid(2)) {
        if (!KeysOfWord(word, keys))
            return fail(
                QStringLiteral("unknown key \"%1\" (keys: %2)").arg(word, QLatin1String(kKeyList)));
    }

    CCalculator calculator;
    // Set before the first key, as grouping is applied while digits are entered. Without KEY words
    // the display stays "0" and that is what gets converted.
    calculator.SetCurrencyMode(category == kCurrencyCategory, CurrencyWithSeparators(category));
    int refused = 0;
    // A refused key is skipped and the rest still run: of eleven digits typed in a row, the last
    // is dropped. This gives a warning, but the status stays 0.
    for (const int key : keys)
        refused += calculator.Press(key).refused ? 1 : 0;
    if (refused > 0)
        err << "roamwise: " << refused << (refused == 1 ? " key was" : " keys were")
            << " refused (the display takes at most 10 characters and 6 decimals)\n";
    // One line with three tab-separated fields: display, converted value and memory. With an empty
    // memory the line ends in a tab, so the number of fields stays the same.
    out << calculator.display() << '\t' << ConvertDisplay(category, from, to, calculator.display())
        << '\t' << calculator.memory() << '\n';
    out.flush();
    err.flush();
    return 0;
}
