#include "expenses/ui/ExpenseListView.h"

#include "base/Settings.h"
#include "expenses/ExpenseStore.h"
#include "expenses/ExpenseSummary.h"
#include "expenses/ui/ExpenseEntryDlg.h"
#include "expenses/ui/ExpenseSheet.h"
#include "pagekit/CommandBar.h"
#include "platform/CommandAction.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QTreeView>

namespace {
constexpr int kNewTripData = -1;
constexpr int kWidestFirstColumn = 300; // wider means the widths are not worth keeping
} // namespace

void ExpenseRowModel::reset(QList<ExpenseColumn> columns, QList<ExpenseRow> rows) {
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    endResetModel();
}

void ExpenseRowModel::sortRows(int column, bool ascending) {
    beginResetModel();
    SortExpenseRows(m_rows, m_columns[column].code, ascending);
    endResetModel();
}

int ExpenseRowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExpenseRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant ExpenseRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ExpenseRow& row = m_rows[index.row()];
    // Made when the view asks, for the rows it shows: a long trip costs nothing up front.
    if (role == Qt::DisplayRole)
        return ExpenseCellText(row, m_columns[index.column()].code);
    if (role == Qt::UserRole)
        return row.expenseId;
    return {};
}

QVariant ExpenseRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return m_columns[section].header;
}

CExpenseListView::CExpenseListView(QWidget* parent)
    : CPageView(4, parent), m_list(new QTreeView(this)), m_model(new ExpenseRowModel(this)) {
    m_list->setAccessibleName(QStringLiteral("Expenses of the trip"));
    m_list->setObjectName(QStringLiteral("expenseList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::Box);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CExpenseListView::Sort);
    // A width the user drags is kept at once, not only at the next tap.
    connect(m_list->header(), &QHeaderView::sectionResized, this, [this] {
        if (!m_buildingColumns)
            SaveColumnWidths();
    });
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
}

void CExpenseListView::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    m_list->setGeometry(rect());
}

void CExpenseListView::OnInitialUpdate() {
    expenseSelection().currentTripId = settings().lastTrip;
    // The trip list is filled by the activation that always follows.
    BuildColumns();
    FillRows();
    m_seenOthersChanges = StoreChangesByOthers();
    m_list->setFocus(); // the keys of the list work from the start
}

void CExpenseListView::OnActivateView() {
    // Changes made by the terminal commands on the same store show as this program's own.
    const qint64 others = StoreChangesByOthers();
    if (others != m_seenOthersChanges) {
        m_seenOthersChanges = others;
        shellState().dataChanged = 1;
    }
    // New columns empty the rows: the selection is kept across them here.
    const qint32 selected = SelectedExpense();
    if (shellState().dataChanged)
        BuildColumns();
    const bool rowsFilled = FillTripList();
    if (shellState().dataChanged && !rowsFilled)
        FillRows();
    shellState().dataChanged = 0;
    SelectExpense(selected);
    // Back from a dialog or another page: Insert, Enter and Delete go to the list again.
    m_list->setFocus();
}

bool CExpenseListView::FillTripList() {
    if (!shellWidgets().tripCombo)
        return false;
    QComboBox* combo = shellWidgets().tripCombo;
    const QSignalBlocker quiet(combo);
    combo->clear();
    int line = -1;
    for (const NamedRecord& trip : ReadTrips()) {
        if (trip.id == expenseSelection().currentTripId)
            line = combo->count();
        combo->addItem(trip.name, trip.id);
    }
    const bool hasTrips = combo->count() > 0;
    combo->addItem(QStringLiteral("< NEW >"), kNewTripData);
    if (shellWidgets().commandBar)
        shellWidgets().commandBar->FitComboBox(combo); // it grows with the trips' names
    if (line >= 0) {
        combo->setCurrentIndex(line);
    } else if (hasTrips) {
        // The remembered trip is gone: the first one becomes current.
        combo->setCurrentIndex(0);
        TripChoice();
        return true;
    } else {
        // No trip at all: nothing to show, and no sheet forced on the user at every
        // activation (the sheet's closing would activate the page again).
        combo->setCurrentIndex(-1);
        if (!m_model->rows().isEmpty())
            m_model->reset(m_model->columns(), {});
    }
    return false;
}

void CExpenseListView::TripChoice() {
    if (!shellWidgets().tripCombo)
        return;
    const int line = shellWidgets().tripCombo->currentIndex();
    if (line < 0)
        return;
    if (shellWidgets().tripCombo->itemData(line).toInt() == kNewTripData) {
        // After the combo's own signal has returned: the sheet rebuilds the command bar,
        // combo and all. The page is brought up to date when it is active again.
        QMetaObject::invokeMethod(
            this, [this] { RunExpenseSheet(this, false); }, Qt::QueuedConnection);
        return;
    }
    expenseSelection().currentTripId = shellWidgets().tripCombo->itemData(line).toInt();
    FillRows();
}

void CExpenseListView::OnComboSelChange(int comboId, int index) {
    Q_UNUSED(index);
    if (comboId == ctl::BarTrip)
        TripChoice();
}

bool CExpenseListView::event(QEvent* event) {
    if (asMessage(event, wm::ExpenseStored)) {
        TripChoice();
        return true;
    }
    return CPageView::event(event);
}

void CExpenseListView::BuildColumns() {
    m_buildingColumns = true;
    m_model->reset(ExpenseColumns(settings().field, settings().fieldwidth), {});
    // A stored width narrower than its heading shows the heading whole.
    for (int i = 0; i < m_model->columns().size(); ++i)
        m_list->setColumnWidth(
            i, std::max(m_model->columns()[i].width, m_list->header()->sectionSizeHint(i)));
    m_buildingColumns = false;
    m_list->header()->setSortIndicatorShown(false);
}

void CExpenseListView::FillRows() {
    // The selected expense stays selected wherever it now is, so that Enter and Delete still
    // act on it after the entry dialog stored a change.
    const qint32 selected = SelectedExpense();
    m_model->reset(m_model->columns(), LoadTripRows(expenseSelection().currentTripId));
    SelectExpense(selected);
}

void CExpenseListView::SelectExpense(qint32 expenseId) {
    for (int row = 0; expenseId >= 0 && row < m_model->rowCount(); ++row) {
        if (m_model->rows()[row].expenseId == expenseId)
            m_list->setCurrentIndex(m_model->index(row, 0));
    }
}

void CExpenseListView::SaveColumnWidths() {
    const int count = m_model->columnCount();
    if (count == 0 || m_list->columnWidth(0) >= kWidestFirstColumn)
        return;
    QList<int> widths;
    for (int i = 0; i < count; ++i)
        widths << m_list->columnWidth(i);
    settings().fieldwidth = ColumnWidthsText(widths);
}

void CExpenseListView::Sort(int column) {
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    SaveColumnWidths();
    if (column < 0 || column >= m_model->columnCount() || m_model->rowCount() < 2)
        return;
    const qint32 selected = SelectedExpense();
    m_model->sortRows(column, m_sortAscending);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column,
                                       m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    SelectExpense(selected); // wherever it moved
}

qint32 CExpenseListView::ExpenseAt(QPoint point) const {
    const QModelIndex index = m_list->indexAt(point);
    return index.isValid() ? m_model->rows()[index.row()].expenseId : -1;
}

qint32 CExpenseListView::SelectedExpense() const {
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() && m_list->selectionModel()->isRowSelected(index.row())
               ? m_model->rows()[index.row()].expenseId
               : -1;
}

bool CExpenseListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_tap = mouse->position().toPoint();
            SaveColumnWidths();
            const QModelIndex index = m_list->indexAt(m_tap);
            if (!index.isValid())
                return false;
            m_list->setCurrentIndex(index);
            if (mouse->button() == Qt::RightButton) {
                ShowRowMenu(); // a desktop's right click needs no holding
                return true;
            }
            if (mouse->button() == Qt::LeftButton) {
                m_timers.start(timer::ExpenseHold, kHoldMs);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_timers.kill(timer::ExpenseHold);
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // A desktop's double click opens the expense, as Modify does.
            m_timers.kill(timer::ExpenseHold);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (const qint32 id = ExpenseAt(mouse->position().toPoint()); id >= 0) {
                ModifyExpense(id);
                return true;
            }
        }
        return false;
    }
    if (watched == m_list && event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        ShowSelectedRowMenu();
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Insert:
            NewExpense();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (SelectedExpense() >= 0)
                ModifyExpense(SelectedExpense());
            return true;
        case Qt::Key_Menu:
            ShowSelectedRowMenu();
            return true;
        case Qt::Key_Delete:
            if (SelectedExpense() >= 0)
                DeleteExpense(SelectedExpense());
            return true;
        default:
            break;
        }
    }
    return CPageView::eventFilter(watched, event);
}

void CExpenseListView::timerEvent(QTimerEvent* event) {
    if (m_timers.idOf(event) == timer::ExpenseHold) {
        m_timers.kill(timer::ExpenseHold);
        ShowRowMenu();
        return;
    }
    CPageView::timerEvent(event);
}

// The menu key: the row menu of the selected row, where that row is.
void CExpenseListView::ShowSelectedRowMenu() {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        return;
    m_tap = m_list->visualRect(current).center();
    ShowRowMenu();
}

void CExpenseListView::ShowRowMenu() {
    QMenu menu(this);
    menu.addAction(makeCommandAction(&menu, cmd::ExpenseModify, loadString(strid::ModifyDetail)));
    menu.addAction(makeCommandAction(&menu, cmd::ExpenseDelete, loadString(strid::Delete)));
    // Where the tap was, on whatever screen the window is.
    const int chosen =
        UiService::instance().popupMenu(&menu, m_list->viewport()->mapToGlobal(m_tap));
    if (chosen)
        OnCommand(chosen);
}

bool CExpenseListView::OnCommand(int commandId) {
    switch (commandId) {
    case cmd::NewExpense:
    case cmd::FileNew: // Ctrl+N
        NewExpense();
        return true;
    case cmd::ExpenseSummary:
        ShowSummary();
        return true;
    case cmd::ExpenseModify:
        if (const qint32 id = ExpenseAt(m_tap); id >= 0)
            ModifyExpense(id);
        return true;
    case cmd::ExpenseDelete:
        if (const qint32 id = ExpenseAt(m_tap); id >= 0)
            DeleteExpense(id);
        return true;
    default:
        return false;
    }
}

void CExpenseListView::NewExpense() {
    if (!shellWidgets().tripCombo || shellWidgets().tripCombo->count() < 2) {
        messageBox(this, loadString(strid::CreateTripHint));
        return;
    }
    CExpenseEntryDlg(this, -1).doModal();
}

void CExpenseListView::ModifyExpense(qint32 expenseId) {
    CExpenseEntryDlg(this, expenseId).doModal();
}

void CExpenseListView::DeleteExpense(qint32 expenseId) {
    if (messageBox(this, loadString(strid::AreYouSure), mb::YesNo | mb::IconQuestion) != id::Yes)
        return;
    DeleteExpenseRecord(expenseId); // a record that could not go still shows after the refill
    FillRows();
}

void CExpenseListView::ShowSummary() {
    const QString text =
        SummaryText(SummariseTrip(expenseSelection().currentTripId, HomeCurrencyCode()));
    messageBox(this, text, loadString(strid::SummaryCaption), mb::Ok | mb::IconInformation);
}
