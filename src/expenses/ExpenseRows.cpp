/*
 * Prepares the expense list: which columns it shows, what their cells say and how the rows are
 * ordered. LoadTripRows copies a trip's expenses out of the store, SortExpenseRows reorders those
 * rows in place, and ExpenseCellText makes a cell's text on request. The column code ties them
 * together: ExpenseColumns reads it as a digit from the shown-columns text, and the cell and sort
 * functions choose their value by it.
 */
#include "expenses/ExpenseRows.h"

#include "base/TextSplitter.h"
#include "expenses/ExpenseStore.h"
#include "resources/Strings.h"
#include "storage/ExpenseDb.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr int kCategory = 0, kItem = 1, kAmount = 2, kCurrency = 3, kReceipt = 4, kDate = 5,
              kPayment = 6;
constexpr int kDefaultWidth = 70;

// A width entry as the C library's text-to-integer reads it; 70 outside 10 to 200.
int widthOf(const QString& entry) {
    qsizetype end = 0;
    // Stopping after four digits keeps toInt from overflowing. "120px" gives 120, while an empty
    // entry gives 0 and "12345" is read as 1234, so both end up as 70.
    while (end < entry.size() && end < 4 && entry[end].isDigit())
        ++end;
    const int width = entry.left(end).toInt();
    return width >= 10 && width <= 200 ? width : kDefaultWidth;
}

// Stored dates compare as days; texts that are no date come after every date, in text
// order.
int compareDates(const QString& a, const QString& b) {
    const QDate da = DateOfStoredText(a);
    const QDate db = DateOfStoredText(b);
    // Comparing days matters where stored texts lack padding: as text "2024/5/9" would come after
    // "2024/05/10", as a day it comes before.
    if (da.isValid() && db.isValid())
        return da < db ? -1 : (db < da ? 1 : 0);
    if (da.isValid() != db.isValid())
        return da.isValid() ? -1 : 1;
    return QString::compare(a, b, Qt::CaseSensitive);
}

} // namespace

QList<ExpenseColumn> ExpenseColumns(const QString& field, const QString& widths) {
    QStringList widthEntries;
    QStringList names;
    CTextSplitter splitter;
    splitter.SplitText(widths, QStringLiteral(","), widthEntries, false);
    splitter.SplitText(loadString(strid::ColumnNames), QStringLiteral(","), names, false);
    const qsizetype shown = std::min<qsizetype>(field.size(), kMaxExpenseColumns);
    QList<ExpenseColumn> columns;
    for (qsizetype i = 0; i < shown; ++i) {
        // A column name entry begins with its code character and the rest is the header: an entry
        // "1Item" would give code 1 and header "Item".
        const auto entry = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
            return name.startsWith(field[i]);
        });
        if (entry == names.cend())
            continue;
        // Widths go by position in the field text, skipped characters included. With fewer entries
        // than shown characters, say four for five, none is used and the columns all get 70.
        const int width = widthEntries.size() >= shown ? widthOf(widthEntries[i]) : kDefaultWidth;
        columns.append({field[i].digitValue(), entry->mid(1), width});
    }
    return columns;
}

QString ExpenseCellText(const ExpenseRow& expense, int code) {
    switch (code) {
    case kCategory:
        return expense.category;
    case kItem:
        return expense.item;
    case kAmount:
        return AmountText(expense.amount);
    case kCurrency:
        return expense.currency;
    case kReceipt:
        return expense.receipt ? QStringLiteral("Y") : QStringLiteral("n");
    case kDate: {
        // Month and day: what follows the year.
        const qsizetype slash = expense.date.indexOf(QLatin1Char('/'));
        // "2024/05/09" is shown as "05/09"; a text without a slash is shown whole.
        return slash < 0 ? expense.date : expense.date.mid(slash + 1);
    }
    case kPayment:
        return PaymentName(expense.payment);
    default:
        return QString();
    }
}

QList<ExpenseRow> LoadTripRows(qint32 tripId) {
    QList<ExpenseRow> rows;
    // A long trip repeats its few days, categories, items and currencies: equal texts share
    // one copy, so that the list holds little more than the numbers of each row.
    QSet<QString> texts;
    // insert gives back the element already in the set when an equal text is there, so the row
    // takes that copy. The rows share its data by reference count and stay valid after the set is
    // gone.
    const auto shared = [&texts](const QString& text) { return *texts.insert(text); };
    ForEachTripExpense(tripId, [&](const CExpenseDb& db) {
        rows.append({db.expenseId, db.amount, shared(db.date), shared(db.category), shared(db.item),
                     shared(db.currency), db.receipt, db.payment});
    });
    return rows;
}

void SortExpenseRows(QList<ExpenseRow>& rows, int code, bool ascending) {
    const auto compare = [code](const ExpenseRow& a, const ExpenseRow& b) {
        // As text "10.000" would sort before "9.000", so amounts are compared as numbers.
        if (code == kAmount)
            return a.amount < b.amount ? -1 : (b.amount < a.amount ? 1 : 0);
        if (code == kDate)
            return compareDates(a.date, b.date);
        return QString::compare(ExpenseCellText(a, code), ExpenseCellText(b, code),
                                Qt::CaseSensitive);
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ExpenseRow& a, const ExpenseRow& b) {
        const int order = compare(a, b);
        // Both directions test strictly, as stable_sort requires. Turning the test round, rather
        // than reversing the sorted list, keeps equal rows in their earlier order when descending
        // too.
        return ascending ? order < 0 : order > 0;
    });
}

// Widths 70 and 120 give "70,120,", the comma-separated form ExpenseColumns splits again.
QString ColumnWidthsText(const QList<int>& widths) {
    QString text;
    for (int width : widths)
        text += QString::number(width) + QLatin1Char(',');
    return text;
}
