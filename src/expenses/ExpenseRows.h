#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One shown column of the expense list: its code (0 Category ... 6 Payment Method), header
// and width in pixels.
struct ExpenseColumn {
    int code = 0;
    QString header;
    int width = 70;
};

constexpr int kMaxExpenseColumns = 7;

// The columns of the shown-columns text (one code character each, display order) with the
// widths of the widths text. A character that is no column code shows no column.
QList<ExpenseColumn> ExpenseColumns(const QString& field, const QString& widths);
// One row of the list: an expense's values as stored; its cells are made from them only when
// they are shown (ExpenseCellText).
struct ExpenseRow {
    qint32 expenseId = 0;
    qint32 amount = 0; // thousandths
    QString date;      // year/month/day
    QString category;
    QString item;
    QString currency;
    quint16 receipt = 0;
    qint32 payment = 0;
};

// The cell text of an expense for a column code, the one text of the list and the expenses
// command; the text columns sort by it.
QString ExpenseCellText(const ExpenseRow& expense, int code);

// The trip's expenses in the order the store's tripId order gives them.
QList<ExpenseRow> LoadTripRows(qint32 tripId);
// Sorts by the column of code: Amount by value, Date by day, the other columns by their cell
// texts compared by 16-bit character values. Equal rows keep their order.
void SortExpenseRows(QList<ExpenseRow>& rows, int code, bool ascending);
// The widths text the list keeps: every width followed by ",".
QString ColumnWidthsText(const QList<int>& widths);
