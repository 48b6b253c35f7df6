// The workbook module: the spreadsheet library, loaded at the first workbook export
// (BuildExportWorkbook), so that no other start loads it or the libraries it needs.
#include "expenses/ExportWorkbook.h"

#include "base/CurrencyTable.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExportSheet.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <xlsxwriter.h>

namespace {

// The columns of the sheet, as the text file has them.
enum Column : lxw_col_t {
    kDate,
    kCategory,
    kItem,
    kReceipt,
    kCurrency,
    kTotal,
    kConverted,
    kRates
};
constexpr lxw_row_t kHeaderRow = 2;
constexpr lxw_row_t kFirstLineRow = 3;

class WorkbookWriter {
public:
    WorkbookWriter(lxw_workbook* book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {
        m_date = workbook_add_format(book);
        format_set_num_format(m_date, "yyyy/mm/dd");
    }

    void text(lxw_row_t row, lxw_col_t column, const QString& value) {
        // A string cell is never run as a formula, whatever it begins with.
        keep(worksheet_write_string(m_sheet, row, column, value.toUtf8().constData(), nullptr));
    }
    void number(lxw_row_t row, lxw_col_t column, double value, const QString& currency) {
        keep(worksheet_write_number(m_sheet, row, column, value, amountFormat(currency)));
    }
    // A stored date the spreadsheet can hold as a date (its calendar starts in 1900) becomes
    // one; any other stays the stored text.
    void date(lxw_row_t row, lxw_col_t column, const QString& stored) {
        const QDate day = DateOfStoredText(stored);
        if (!day.isValid() || day.year() < 1900) {
            text(row, column, stored);
            return;
        }
        lxw_datetime at = {day.year(), day.month(), day.day(), 0, 0, 0};
        keep(worksheet_write_datetime(m_sheet, row, column, &at, m_date));
    }
    void sum(lxw_row_t row, lxw_col_t column, const QString& formula, double value,
             const QString& currency) {
        // The value is what the formula gives, for readers that do not compute.
        keep(worksheet_write_formula_num(m_sheet, row, column, formula.toUtf8().constData(),
                                         amountFormat(currency), value));
    }
    lxw_error error() const { return m_error; }

private:
    void keep(lxw_error error) {
        if (m_error == LXW_NO_ERROR)
            m_error = error;
    }
    lxw_format* amountFormat(const QString& currency) {
        const int decimals = currency.isEmpty() ? 2 : CurrencyDecimalsOf(currency);
        lxw_format*& format = m_amounts[decimals];
        if (!format) {
            format = workbook_add_format(m_book);
            const QByteArray pattern =
                decimals > 0 ? "#,##0." + QByteArray(decimals, '0') : QByteArray("#,##0");
            format_set_num_format(format, pattern.constData());
        }
        return format;
    }

    lxw_workbook* m_book;
    lxw_worksheet* m_sheet;
    lxw_format* m_date = nullptr;
    std::map<int, lxw_format*> m_amounts;
    lxw_error m_error = LXW_NO_ERROR;
};

void writeSheet(WorkbookWriter& cells, const ExportSheet& sheet) {
    cells.text(0, 0, QStringLiteral("Trip:"));
    cells.text(0, 1, sheet.trip);
    for (qsizetype i = 0; i < sheet.headers.size(); ++i)
        cells.text(kHeaderRow, lxw_col_t(i), sheet.headers[i]);
    lxw_row_t row = kFirstLineRow;
    double total = 0;
    for (const ExportLine& line : sheet.lines) {
        cells.date(row, kDate, line.date);
        cells.text(row, kCategory, line.category);
        cells.text(row, kItem, line.item);
        cells.text(row, kReceipt, line.receipt ? QStringLiteral("Y") : QStringLiteral(" "));
        cells.text(row, kCurrency, line.currency);
        cells.number(row, kTotal, line.amount * 0.001, line.currency);
        if (line.converted) {
            cells.number(row, kConverted, *line.converted, sheet.targetCode);
            total += *line.converted;
        } else {
            cells.text(row, kConverted, kNoConversionText);
        }
        cells.text(row, kRates, line.rates);
        ++row;
    }
    if (!sheet.lines.isEmpty())
        cells.sum(row, kConverted, ExportSumFormula(sheet.lines.size()), total, sheet.targetCode);
}

} // namespace

extern "C" Q_DECL_EXPORT std::optional<QByteArray>
roamwise_export_workbook(const ExportSheet& sheet, QString& why);
static_assert(std::is_same_v<decltype(&roamwise_export_workbook), ExportWorkbookEntry>);

std::optional<QByteArray> roamwise_export_workbook(const ExportSheet& sheet, QString& why) {
    // The library writes a file of its own and keeps its parts in temporary files: both go
    // into a private folder, and the finished bytes are then written as the text file is.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        why = folder.errorString();
        return std::nullopt;
    }
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("export.xlsx")));
    QByteArray temporary = QFile::encodeName(folder.path());
    lxw_workbook_options options = {};
    options.tmpdir = temporary.data();
    lxw_workbook* book = workbook_new_opt(path.constData(), &options);
    if (!book) {
        why = QStringLiteral("the workbook cannot be started");
        return std::nullopt;
    }
    lxw_worksheet* worksheet = workbook_add_worksheet(book, nullptr);
    WorkbookWriter cells(book, worksheet);
    writeSheet(cells, sheet);
    worksheet_set_column(worksheet, kDate, kDate, 11, nullptr);
    worksheet_set_column(worksheet, kCategory, kItem, 16, nullptr);
    worksheet_set_column(worksheet, kConverted, kRates, 16, nullptr);
    // Printed, the eight columns fit across one landscape page, in their grid.
    worksheet_set_landscape(worksheet);
    worksheet_fit_to_pages(worksheet, 1, 0);
    worksheet_gridlines(worksheet, LXW_SHOW_ALL_GRIDLINES);
    // Closing writes the file, and frees the workbook even when it fails.
    const lxw_error closed = workbook_close(book);
    const lxw_error error = cells.error() != LXW_NO_ERROR ? cells.error() : closed;
    if (error != LXW_NO_ERROR) {
        why = QString::fromUtf8(lxw_strerror(error));
        return std::nullopt;
    }
    QFile written(folder.filePath(QStringLiteral("export.xlsx")));
    if (!written.open(QIODevice::ReadOnly)) {
        why = written.errorString();
        return std::nullopt;
    }
    return written.readAll();
}
