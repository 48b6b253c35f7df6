/*
 * Shows the expense columns as a list of tickable lines and turns that list back into settings.
 * onInitDialog fills it from the stored settings, and clicks or Ctrl+Up reorder it through MoveUp.
 * The list is the page's working state: the settings stay untouched until onOK reads the lines
 * from top to bottom.
 */
#include "expenses/ui/ExpField.h"

#include "base/Settings.h"
#include "expenses/ColumnChoice.h"
#include "expenses/ui/KeyAction.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {
constexpr int kCheckColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kMoveColumn = 2;
} // namespace

CExpField::CExpField(QWidget* parent)
    : PropertyPage(tmpl::Columns, parent),
      m_list(qobject_cast<QTreeWidget*>(item(ctl::ColumnList))) {
    item(ctl::ColumnHiddenEdit)->hide();
    m_list->setColumnCount(3);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_list, &QTreeWidget::itemClicked, this, &CExpField::OnClick);
    OnKey(m_list, Qt::Key_Up, Qt::ControlModifier,
          [this] { MoveUp(m_list->indexOfTopLevelItem(m_list->currentItem())); });
}

void CExpField::onInitDialog() {
    // The string breaks its line with a carriage return, which a label does not.
    qobject_cast<QLabel*>(item(ctl::ColumnHeading))
        ->setText(loadString(strid::ColumnPageHeading).replace(u'\r', u'\n'));
    // The widths share 20 units, 3 + 12 + 5; a viewport 245 wide gives units of 12, so 240 are
    // used and 5 stay free.
    const int unit = m_list->viewport()->width() / 20;
    m_list->setHeaderLabels(
        {QString(), loadString(strid::ColumnTitle), loadString(strid::ColumnMove)});
    m_list->setColumnWidth(kCheckColumn, 3 * unit);
    m_list->setColumnWidth(kNameColumn, 12 * unit);
    m_list->setColumnWidth(kMoveColumn, 5 * unit);
    m_list->clear();
    for (const ColumnLine& column : ColumnLines(settings().field, settings().fieldlist)) {
        auto* line = new QTreeWidgetItem(m_list);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        line->setCheckState(kCheckColumn, column.shown ? Qt::Checked : Qt::Unchecked);
        line->setText(kNameColumn, column.name);
        line->setText(kMoveColumn, QStringLiteral("^"));
        // The code travels with the line, so onOK can still tell the columns apart after moves.
        line->setData(kCheckColumn, Qt::UserRole, column.code);
    }
}

// The check box cell only ticks (the list does that); the rest of a line moves it up.
void CExpField::OnClick(QTreeWidgetItem* line, int column) {
    if (line && column != kCheckColumn)
        MoveUp(m_list->indexOfTopLevelItem(line));
}

// The line moves whole, tick included: a tick belongs to its column, not to a position.
void CExpField::MoveUp(int index) {
    // The top line cannot rise, and indexOfTopLevelItem gives -1 when no line is current.
    if (index < 1 || index >= m_list->topLevelItemCount())
        return;
    // Taking the line out leaves the one above at index - 1, so inserting there swaps the two.
    // Making it current again lets repeated Ctrl+Up carry the same line further.
    QTreeWidgetItem* line = m_list->takeTopLevelItem(index);
    m_list->insertTopLevelItem(index - 1, line);
    m_list->setCurrentItem(line);
}

void CExpField::onOK() {
    QList<ColumnLine> lines;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* line = m_list->topLevelItem(i);
        lines.append({line->data(kCheckColumn, Qt::UserRole).toInt(), line->text(kNameColumn),
                      line->checkState(kCheckColumn) == Qt::Checked});
    }
    // StoreColumns takes the old field and fieldwidth, so it must run before the assignments below
    // replace them.
    const ColumnSettings stored = StoreColumns(lines, settings().field, settings().fieldwidth);
    settings().field = stored.field;
    settings().fieldlist = stored.fieldlist;
    settings().fieldwidth = stored.fieldwidth;
    shellState().dataChanged = 1;
}
