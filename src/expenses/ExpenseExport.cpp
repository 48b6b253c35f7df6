/*
 * Builds a file of a trip's expenses that a spreadsheet can open and puts it in place of a host
 * file. ReadExportSheet gathers the trip name, the headers and the lines into one sheet, and both
 * formats start from it: the text bytes are put together here, the workbook by
 * BuildExportWorkbook. ExportTrip picks the format and writes after the bytes are complete, so a
 * failed build never touches the target. It takes a host path as given; checking a typed name and
 * mapping it to a path is the work of ExportNameProblem and ExportHostPath, which belong before
 * it.
 */
#include "expenses/ExpenseExport.h"

#include "base/CurrencyTable.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExportSheet.h"
#include "expenses/ExportWorkbook.h"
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
// the name with its suffix must fit in the longest one it takes.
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
    // Looks at the first character after the loop has replaced tabs and line breaks. An item "-5
    // off" is written as "'-5 off"; a sign further inside the text stays as it is.
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field[0]))
        field.prepend(QLatin1Char('\''));
    return field;
}

// Gives 0.0 for an index outside the table, so the rates cell still has a number to print.
double tableRate(int index) {
    return index >= 0 && index < currencyTable().count ? currencyTable().entries[index].rate : 0.0;
}

// Writes the low byte first whatever the machine's own byte order: "é" (U+00E9) becomes E9 00. A
// character beyond 16 bits goes out as its two surrogates, one after the other.
void appendUtf16le(QByteArray& bytes, const QString& text) {
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
}

} // namespace

QString ExportSuffix(ExportFormat format) {
    return format == ExportFormat::Workbook ? QStringLiteral(".xlsx") : QStringLiteral(".txt");
}

QString ExportNameProblem(const QString& name, ExportFormat format) {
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
    const QString suffix = ExportSuffix(format);
    // The limit applies to the name with its suffix, so the format matters: where NAME_MAX is 255,
    // 251 plain letters fit with ".txt" (255 bytes) but not with ".xlsx" (256).
    const qsizetype bytes = QFile::encodeName(name + suffix).size();
    if (bytes > kLongestFileName)
        return QStringLiteral("The file name is too long: with \"%1\" it takes %2 bytes, and the "
                              "file system takes at most %3 (a letter such as \"é\" takes two).")
            .arg(suffix)
            .arg(bytes)
            .arg(kLongestFileName);
    return QString();
}

QString ExportFolder() {
    const QString device = QStringLiteral("\\My Documents");
    const std::optional<QString> host = DataRoot::hostPath(device);
    // Without a mapped folder the path is put together from the data root; mid(1) drops the
    // leading backslash so that the folder name is joined as a relative one.
    return QDir::toNativeSeparators(host ? *host : QDir(DataRoot::path()).filePath(device.mid(1)));
}

QString ExportDevicePath(const QString& name, ExportFormat format) {
    return QStringLiteral("\\My Documents\\") + name + ExportSuffix(format);
}

// Checks the name again itself, so a name with a separator or ".." is never joined into a path.
// The result does not tell a refused name from a path that has no mapping.
std::optional<QString> ExportHostPath(const QString& name, ExportFormat format) {
    if (!ExportNameProblem(name, format).isEmpty())
        return std::nullopt;
    return DataRoot::hostPath(ExportDevicePath(name, format));
}

QString ExportCurrencyText(int index) {
    if (index < 0 || index >= currencyTable().count)
        return QString();
    return currencyTable().entries[index].code + QStringLiteral(" : ") +
           currencyTable().entries[index].name;
}

std::optional<ExportSheet> ReadExportSheet(const QString& tripName, int targetIndex) {
    const std::optional<NamedRecord> trip = FindTrip(tripName);
    if (!trip)
        return std::nullopt;
    ExportSheet sheet;
    sheet.trip = trip->name;
    // The eight headers stand in the order in which BuildExportFile writes the cells of a line.
    // The converted amount is the seventh, column G, and ExportSumFormula counts on that place.
    sheet.headers = QStringList{loadString(strid::DateLabel),    loadString(strid::ExpenseCategory),
                                loadString(strid::ExpenseItem),  loadString(strid::ReceiptLabel),
                                loadString(strid::Currency),     loadString(strid::Total),
                                ExportCurrencyText(targetIndex), loadString(strid::ExchangeRate)};
    if (targetIndex >= 0 && targetIndex < currencyTable().count)
        sheet.targetCode = currencyTable().entries[targetIndex].code;
    const double targetRate = tableRate(targetIndex);
    ForEachTripExpense(trip->id, [&](const CExpenseDb& db) {
        // A currency code missing from the table gives -1 and is treated as entry 0 for the
        // conversion and the rate, while the line keeps the stored code. The amount goes in as
        // units: 4350 thousandths become 4.35.
        const int source = std::max(0, CurrencyIndexOfCode(db.currency));
        // Without usable rates there is no converted amount; the sum passes over the text.
        sheet.lines.append({db.date, db.category, db.item, db.receipt != 0, db.currency, db.amount,
                            ConvertCurrency(source, targetIndex, db.amount * 0.001),
                            QString::asprintf("%.2f : %.2f", targetRate, tableRate(source))});
    });
    return sheet;
}

std::optional<QByteArray> BuildExportFile(const QString& tripName, int targetIndex) {
    const std::optional<ExportSheet> sheet = ReadExportSheet(tripName, targetIndex);
    if (!sheet)
        return std::nullopt;
    const QString tab = QStringLiteral("\t");
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = QStringLiteral("Trip:") + tab + fieldText(sheet->trip) + lineEnd + lineEnd;
    for (const QString& header : sheet->headers)
        text += header + tab;
    text += lineEnd;
    for (const ExportLine& line : sheet->lines) {
        const QString converted = line.converted ? MoneyText(*line.converted) : kNoConversionText;
        text += fieldText(line.date) + tab + fieldText(line.category) + tab + fieldText(line.item) +
                tab + (line.receipt ? QStringLiteral("Y") : QStringLiteral(" ")) + tab +
                fieldText(line.currency) + tab + AmountText(line.amount) + tab + converted + tab +
                line.rates + lineEnd;
    }
    // Six tabs pass over columns A to F, which puts the formula under the converted amounts in G.
    // A trip without expenses gets none, as its range would run backwards, from G4 to G3.
    if (!sheet->lines.isEmpty())
        text += QString(6, QLatin1Char('\t')) + ExportSumFormula(sheet->lines.size());

    // FF FE is the byte order mark of little-endian UTF-16, matching the order appendUtf16le
    // writes.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + text.size() * 2);
    appendUtf16le(bytes, text);
    return bytes;
}

QString ExportSumFormula(qsizetype lines) {
    return QStringLiteral("=SUM(G4:G%1)").arg(lines + 3);
}

QString ExportTargetProblem(const QString& hostPath) {
    return whyNotReplaceable(hostPath);
}

ExportOutcome ExportTrip(const QString& tripName, int targetIndex, const QString& hostPath,
                         QString* why, ExportFormat format) {
    QString reason;
    std::optional<QByteArray> bytes;
    if (format == ExportFormat::Text) {
        bytes = BuildExportFile(tripName, targetIndex);
    } else if (const std::optional<ExportSheet> sheet = ReadExportSheet(tripName, targetIndex)) {
        // A workbook that cannot be built is reported as WriteFailed with its reason, to keep it
        // apart from a trip that is not there.
        bytes = BuildExportWorkbook(*sheet, reason);
        if (!bytes) {
            if (why)
                *why = reason;
            return ExportOutcome::WriteFailed;
        }
    }
    // Reached without bytes in either format just when no trip has that name; why is then left
    // untouched.
    if (!bytes)
        return ExportOutcome::TripNotFound;
    if (!writeFileReplacing(hostPath, *bytes, reason)) {
        if (why)
            *why = reason;
        return ExportOutcome::WriteFailed;
    }
    return ExportOutcome::Written;
}
