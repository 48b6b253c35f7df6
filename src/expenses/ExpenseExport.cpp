#include "expenses/ExpenseExport.h"

#include "base/CurrencyTable.h"
#include "expenses/ExpenseStore.h"
#include "platform/DataRoot.h"
#include "platform/PrivateFiles.h"
#include "resources/Strings.h"
#include "storage/ExpenseDb.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <climits>

namespace {

// The file system counts a name in the bytes of its encoded form ("é" takes two, "東" three);
// the name with ".txt" must fit in the longest one it takes.
constexpr qsizetype kLongestFileName = NAME_MAX;

// A text field of the file: a tab or line break inside it would move the following cells
// out of their columns, and a leading formula character would make the spreadsheet run the
// text as a formula; an apostrophe keeps it text.
QString fieldText(const QString& text) {
    QString field = text;
    for (QChar& c : field) {
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field[0]))
        field.prepend(QLatin1Char('\''));
    return field;
}

double tableRate(int index) {
    return index >= 0 && index < currencyTable().count ? currencyTable().entries[index].rate : 0.0;
}

void appendUtf16le(QByteArray& bytes, const QString& text) {
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
}

} // namespace

QString ExportNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Please type a file name.");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')) || name.contains(QLatin1String("..")))
        return QStringLiteral("The file name must not contain \\, /, : or \"..\": the file is "
                              "always saved in %1.")
            .arg(ExportFolder());
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("The file name must not begin with a dot or a blank.");
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("The file name must not contain control characters.");
    }
    const qsizetype bytes = QFile::encodeName(name + QStringLiteral(".txt")).size();
    if (bytes > kLongestFileName)
        return QStringLiteral("The file name is too long: with \".txt\" it takes %1 bytes, and the "
                              "file system takes at most %2 (a letter such as \"é\" takes two).")
            .arg(bytes)
            .arg(kLongestFileName);
    return QString();
}

QString ExportFolder() {
    const QString device = QStringLiteral("\\My Documents");
    const std::optional<QString> host = DataRoot::hostPath(device);
    return QDir::toNativeSeparators(host ? *host : QDir(DataRoot::path()).filePath(device.mid(1)));
}

QString ExportDevicePath(const QString& name) {
    return QStringLiteral("\\My Documents\\") + name + QStringLiteral(".txt");
}

std::optional<QString> ExportHostPath(const QString& name) {
    if (!ExportNameProblem(name).isEmpty())
        return std::nullopt;
    return DataRoot::hostPath(ExportDevicePath(name));
}

QString ExportCurrencyText(int index) {
    if (index < 0 || index >= currencyTable().count)
        return QString();
    return currencyTable().entries[index].code + QStringLiteral(" : ") +
           currencyTable().entries[index].name;
}

std::optional<QByteArray> BuildExportFile(const QString& tripName, int targetIndex) {
    const std::optional<NamedRecord> trip = FindTrip(tripName);
    if (!trip)
        return std::nullopt;
    const QString tab = QStringLiteral("\t");
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("Trip:") + tab + fieldText(trip->name) + lineEnd + lineEnd;
    for (const QString& header : {loadString(strid::DateLabel), loadString(strid::ExpenseCategory),
                                  loadString(strid::ExpenseItem), loadString(strid::ReceiptLabel),
                                  loadString(strid::Currency), loadString(strid::Total),
                                  ExportCurrencyText(targetIndex), loadString(strid::ExchangeRate)})
        text += header + tab;
    text += lineEnd;

    const double targetRate = tableRate(targetIndex);
    int lines = 0;
    ForEachTripExpense(trip->id, [&](const CExpenseDb& db) {
        const double amount = db.amount * 0.001;
        const int source = std::max(0, CurrencyIndexOfCode(db.currency));
        const double sourceRate = tableRate(source);
        // Without usable rates there is no converted amount; the sum passes over the text.
        const std::optional<double> value = ConvertCurrency(source, targetIndex, amount);
        const QString converted = value ? QString::asprintf("%.2f", *value) : kNoConversionText;
        text += fieldText(db.date) + tab + fieldText(db.category) + tab + fieldText(db.item) + tab +
                (db.receipt ? QStringLiteral("Y") : QStringLiteral(" ")) + tab +
                fieldText(db.currency) + tab + AmountText(db.amount) + tab + converted + tab +
                QString::asprintf("%.2f : %.2f", targetRate, sourceRate) + lineEnd;
        ++lines;
    });
    if (lines > 0)
        text += QString(6, QLatin1Char('\t')) + QStringLiteral("=SUM(G4:G%1)").arg(lines + 3);

    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    appendUtf16le(bytes, text);
    return bytes;
}

QString ExportTargetProblem(const QString& hostPath) {
    return whyNotReplaceable(hostPath);
}

ExportOutcome ExportTrip(const QString& tripName, int targetIndex, const QString& hostPath,
                         QString* why) {
    const std::optional<QByteArray> bytes = BuildExportFile(tripName, targetIndex);
    if (!bytes)
        return ExportOutcome::TripNotFound;
    QString reason;
    if (!writeFileReplacing(hostPath, *bytes, reason)) {
        if (why)
            *why = reason;
        return ExportOutcome::WriteFailed;
    }
    return ExportOutcome::Written;
}
