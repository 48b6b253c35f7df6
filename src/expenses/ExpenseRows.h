#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CExpenseDb;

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
// The cell text of an expense for a column code.
QString ExpenseCellText(const CExpenseDb& expense, int code);

// One row of the list: the expense's number, the values its sort needs, its cell texts.
struct ExpenseRow {
    qint32 expenseId = 0;
    qint32 amount = 0;
    QString date;
    QStringList cells;
};

// The trip's expenses in the order the store's tripId order gives them.
QList<ExpenseRow> LoadTripRows(qint32 tripId, const QList<ExpenseColumn>& columns);
// Sorts by column (an index into the rows' cells) whose code is code: Amount by value,
// Date by day, the other columns by text compared by 16-bit character values. Equal rows
// keep their order.
void SortExpenseRows(QList<ExpenseRow>& rows, int column, int code, bool ascending);
// The widths text the list keeps: every width followed by ",".
QString ColumnWidthsText(const QList<int>& widths);
