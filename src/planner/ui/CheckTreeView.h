#pragma once

#include "pagekit/PageView.h"
#include "planner/PlannerModel.h"
#include "platform/WindowTimers.h"

#include <QPoint>
#include <QTreeWidget>
#include <memory>

class CNoteDlg;

// The tree control of the planner page, with the hit test the page's taps need.
class CPlannerTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    enum class HitArea { Nowhere, ExpandButton, Icon, Label, Row };
    explicit CPlannerTreeWidget(QWidget* parent = nullptr);
    // What a tap at point (viewport coordinates) hits; item is set to the row hit.
    HitArea hitTest(const QPoint& point, QTreeWidgetItem** item) const;
    // The rectangle of the item's picture in viewport coordinates.
    QRect iconRect(QTreeWidgetItem* item) const;
};

// Page 3, the checklist and planner: plans under one node per date, then the folders with
// their checklists, items and notes. Titles are typed in the note dialog, plans in the plan
// dialog. The tree control mirrors the page's PlannerModel.
class CCheckTreeView : public CPageView {
    Q_OBJECT
public:
    enum class EntryMode { AddNode, EditTitle, AddCheckItem };
    // Item data of the tree: the picture, the record's number and what the row is.
    static constexpr int kImageRole = Qt::UserRole;
    static constexpr int kNumberRole = Qt::UserRole + 1;
    static constexpr int kKindRole = Qt::UserRole + 2;
    static constexpr int kRowRole = Qt::UserRole + 3; // the row of the model
    static constexpr int kHoldMs = 200;

    explicit CCheckTreeView(QWidget* parent = nullptr);
    ~CCheckTreeView() override;

    void OnInitialUpdate() override;
    void OnActivateView() override;
    bool OnCommand(int commandId) override;

    void LoadTree();

    CPlannerTreeWidget* tree() const { return m_tree; }
    const PlannerModel& model() const { return m_model; }
    QTreeWidgetItem* currentItem() const { return m_current; }
    CNoteDlg* noteDialog() const { return m_noteDlg.get(); }
    bool holdTimerRunning() const { return m_timers.isRunning(timer::TreeHold); }

    static int imageOf(const QTreeWidgetItem* item);
    static qint32 numberOf(const QTreeWidgetItem* item);
    static PlannerNode::Kind kindOf(const QTreeWidgetItem* item);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool OnButtonDown(QMouseEvent* event);
    void OnButtonUp();
    void OnDoubleTap(const QPoint& point);
    void OnRightClick(const QPoint& point);
    bool OnKey(QKeyEvent* event);
    void OnNoteDone(int answer);

    void ToggleTick(QTreeWidgetItem* item);
    void OpenContextMenu(QPoint point);
    void OpenNoteDialog(EntryMode mode, qint32 parent, int image);
    void OpenPlanDialog(qint32 planNumber);

    void AddFolder();
    void AddChecklist();
    void AddNote();
    void ModifyDetail();
    void DeleteCurrent();

    // The tree control anew from the model.
    void ShowModel();
    QTreeWidgetItem* MakeItem(PlannerModel::RowId id);
    void ShowImage(PlannerModel::RowId id);
    static PlannerModel::RowId rowOf(const QTreeWidgetItem* item);

    PlannerModel m_model;
    QHash<PlannerModel::RowId, QTreeWidgetItem*> m_items;
    CPlannerTreeWidget* m_tree;
    WindowTimers m_timers{this};
    QTreeWidgetItem* m_current = nullptr;
    CPlannerTreeWidget::HitArea m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    int m_tappedImage = -1;
    QPoint m_tapPoint;
    EntryMode m_entryMode = EntryMode::AddNode;
    qint32 m_entryParent = 0;
    int m_entryImage = 0;
    qint32 m_entryNode = 0;
    std::unique_ptr<CNoteDlg> m_noteDlg;
};
