#pragma once

#include "expenses/ExpenseRows.h"
#include "pagekit/PageView.h"
#include "platform/WindowTimers.h"

#include <QAbstractTableModel>
#include <QPoint>

class QTreeView;

// The rows of the expense list as the list view shows them.
class ExpenseRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(QList<ExpenseColumn> columns, QList<ExpenseRow> rows);
    void sortRows(int column, bool ascending);
    const QList<ExpenseColumn>& columns() const { return m_columns; }
    const QList<ExpenseRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<ExpenseColumn> m_columns;
    QList<ExpenseRow> m_rows;
};

// Page 4: the expenses of the current trip in the columns of the settings, the trip list
// of the command bar, a tap-and-hold menu to modify or delete an expense, sorting by a
// column, the new-expense and summary commands.
class CExpenseListView : public CPageView {
    Q_OBJECT
public:
    explicit CExpenseListView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnActivateView() override;
    bool OnCommand(int commandId) override;
    void OnComboSelChange(int comboId, int index) override;

    QTreeView* list() const { return m_list; }
    ExpenseRowModel* model() const { return m_model; }

    static constexpr int kHoldMs = 200;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // True when it filled the rows too: the remembered trip was gone.
    bool FillTripList();
    void TripChoice();
    void BuildColumns();
    void FillRows();
    void SaveColumnWidths();
    void Sort(int column);
    void ShowRowMenu();
    void ShowSelectedRowMenu();
    void NewExpense();
    void ModifyExpense(qint32 expenseId);
    void DeleteExpense(qint32 expenseId);
    void ShowSummary();
    qint32 ExpenseAt(QPoint point) const;
    qint32 SelectedExpense() const;
    // Makes the row of expenseId current and selected; nothing when no row shows it.
    void SelectExpense(qint32 expenseId);

    QTreeView* m_list;
    ExpenseRowModel* m_model;
    WindowTimers m_timers{this};
    QPoint m_tap;
    int m_sortColumn = -1;
    bool m_sortAscending = false;
    qint64 m_seenOthersChanges = 0;
    bool m_buildingColumns = false;
};
