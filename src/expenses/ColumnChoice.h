#pragma once

#include <QList>
#include <QString>

// The columns the expense list can show: code 0 to 6 and name, from the column-name string.
struct ColumnLine {
    int code = 0;
    QString name;
    bool shown = false;
};

constexpr int kColumnCount = 7;
// Width of a column whose stored width is missing or out of range.
constexpr int kDefaultColumnWidth = 70;

// The name of column code, empty for a code that names no column.
QString ColumnName(int code);

// One line per column in the priority order of fieldlist, ticked when field shows it.
// Characters of fieldlist that name no column, or name one again, are left out, and a
// column that fieldlist lacks is appended, so every column can always be chosen.
QList<ColumnLine> ColumnLines(const QString& field, const QString& fieldlist);

// The widths the expense list gives its shown columns, in display order: the stored width
// of position i when fieldwidth has an entry for every shown column and it lies in 10..200,
// otherwise the default.
QList<int> ShownColumnWidths(const QString& field, const QString& fieldwidth);

struct ColumnSettings {
    QString field;
    QString fieldlist;
    QString fieldwidth;
};

// The settings for the lines: fieldlist every code in order, field the ticked ones. The
// stored widths belong to positions, so when the shown columns change they are rewritten
// for the new order: every column that stays keeps its width, a new one gets the default.
ColumnSettings StoreColumns(const QList<ColumnLine>& lines, const QString& oldField,
                            const QString& oldWidths);
