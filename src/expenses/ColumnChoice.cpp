/*
 * Converts the stored column settings of the expense list into lines to choose from and widths to
 * show, and turns chosen lines back into settings. A column code is one digit, so field and
 * fieldlist hold one character per column, while widths are comma-separated and matched to field
 * by position. StoreColumns reads the old widths through ShownColumnWidths, so a bad stored width
 * is replaced by the default when the columns change.
 */
#include "expenses/ColumnChoice.h"

#include "base/TextSplitter.h"
#include "resources/Strings.h"

#include <QStringList>

namespace {

constexpr int kMinWidth = 10;
constexpr int kMaxWidth = 200;

// The entries of the column-name string, each "<code><name>".
const QStringList& nameEntries() {
    static const QStringList entries = [] {
        QStringList pieces;
        CTextSplitter().SplitText(loadString(strid::ColumnNames), QStringLiteral(","), pieces,
                                  false);
        return pieces;
    }();
    return entries;
}

int codeOf(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

} // namespace

QString ColumnName(int code) {
    for (const QString& entry : nameEntries()) {
        if (codeOf(entry.at(0)) == code)
            return entry.mid(1);
    }
    return QString();
}

QList<ColumnLine> ColumnLines(const QString& field, const QString& fieldlist) {
    QList<ColumnLine> lines;
    bool listed[kColumnCount] = {};
    const auto add = [&](int code) {
        const QString name = ColumnName(code);
        // The range test precedes listed[code], so the -1 of a non-digit never indexes the array.
        if (code < 0 || code >= kColumnCount || listed[code] || name.isEmpty())
            return;
        listed[code] = true;
        lines.append({code, name, field.contains(QChar(u'0' + code))});
    };
    for (const QChar c : fieldlist)
        add(codeOf(c));
    for (int code = 0; code < kColumnCount; ++code)
        add(code);
    return lines;
}

QList<int> ShownColumnWidths(const QString& field, const QString& fieldwidth) {
    QStringList pieces;
    CTextSplitter().SplitText(fieldwidth, QStringLiteral(","), pieces, false);
    const bool enough = pieces.size() >= field.size();
    QList<int> widths;
    for (int i = 0; i < field.size(); ++i) {
        // Text that is no number reads as 0, which falls below the minimum and gives the default.
        const int width = enough ? pieces[i].trimmed().toInt() : 0;
        widths.append(width >= kMinWidth && width <= kMaxWidth ? width : kDefaultColumnWidth);
    }
    return widths;
}

ColumnSettings StoreColumns(const QList<ColumnLine>& lines, const QString& oldField,
                            const QString& oldWidths) {
    ColumnSettings stored;
    for (const ColumnLine& line : lines) {
        const QString code = QString::number(line.code);
        stored.fieldlist += code;
        if (line.shown)
            stored.field += code;
    }
    // With the same columns in the same order the old width text is kept exactly as it was.
    if (stored.field == oldField) {
        stored.fieldwidth = oldWidths;
        return stored;
    }
    const QList<int> oldByPosition = ShownColumnWidths(oldField, oldWidths);
    for (const QChar c : std::as_const(stored.field)) {
        // Widths follow the code, not the position: old field "01" with "50,90" and new field "10"
        // gives "90,50,".
        const qsizetype was = oldField.indexOf(c);
        stored.fieldwidth +=
            QString::number(was >= 0 ? oldByPosition[was] : kDefaultColumnWidth) + u',';
    }
    return stored;
}
