/*
 * Mirrors the rows of m_model as tree items and turns mouse, key, timer and menu input into
 * changes of that model, then redraws the items those changes touch. An item carries its row id
 * and m_items leads from the id back to the item, so the two must be kept in step. A press stores
 * what it hit, and the release, the hold timer or a double tap uses that up. Titles arrive later
 * as wm::NoteDone, while a saved plan comes back as wm::TreeReload and rebuilds the tree.
 * m_current is a plain pointer to a tree item, so it has to be cleared before that item is
 * deleted.
 */
#include "planner/ui/CheckTreeView.h"

#include "planner/ui/PlanDlg.h"
#include "planner/ui/PlannerImages.h"
#include "platform/CommandAction.h"
#include "platform/NoteDlg.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "resources/Strings.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTimerEvent>

namespace {

// Where the menu opens when the tap point cannot place it: the toolbar button, the page's
// right edge or its first row or column.
const QPoint kMenuFallback(60, 200);

using Kind = PlannerNode::Kind;

// A tick box's state is also the item's check state, which screen readers read and hear
// change; the picture shows it, so the view draws no check box of its own.
void tellCheckChanged(QTreeWidgetItem* item) {
    // MakeItem sets the picture before the item is in a tree, so a new item leaves here without an
    // event.
    QTreeWidget* tree = item->treeWidget();
    if (!tree)
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree);
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    if (!table)
        return;
    // The cell of a tree is found by its row as shown, counted from the top.
    int row = 0;
    // With two shown rows above the item the loop runs twice and gives row 2, as cellAt counts
    // from 0. The time taken grows with the number of rows above.
    for (QModelIndex above = tree->indexAbove(tree->indexFromItem(item)); above.isValid();
         above = tree->indexAbove(above))
        ++row;
    if (QAccessibleInterface* cell = table->cellAt(row, 0)) {
        // The event says which state bit flipped, not its new value. A reader fetches the value
        // from the cell, so the check state must be set before this runs.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}

// Keeps the stored picture number, the icon and the check state together. Setting one of them
// elsewhere would let the sight and the spoken state differ.
void setImage(QTreeWidgetItem* item, int image) {
    item->setData(0, CCheckTreeView::kImageRole, image);
    item->setIcon(0, PlannerIcon(image));
    if (IsTickBox(image)) {
        const Qt::CheckState state = image == planner::kTicked         ? Qt::Checked
                                     : image == planner::kPartlyTicked ? Qt::PartiallyChecked
                                                                       : Qt::Unchecked;
        // Compared before setCheckState overwrites the old value. An item that never had a check
        // state counts as unchanged, so filling the tree announces nothing.
        const bool changed =
            item->data(0, Qt::CheckStateRole).isValid() && item->checkState(0) != state;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, state);
        if (changed)
            tellCheckChanged(item);
    } else {
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    }
}

// Draws the rows without the check box that a check state brings; taps and keys on a box
// are the page's own.
class TickPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class sets HasCheckIndicator when it finds a check state, so the flag can be
    // cleared only after that call.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
    // The base class would flip the item's check state on a click or Space, behind the model's
    // back. Ticks go through ToggleTick instead.
    bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                     const QModelIndex&) override {
        return false;
    }
};

} // namespace

CPlannerTreeWidget::CPlannerTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    // Lets the view measure one row and use its height for the rest, which counts in a long tree.
    setUniformRowHeights(true);
    setFrameShape(QFrame::Box);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new TickPictureDelegate(this));
    setAccessibleName(QStringLiteral("Checklist and planner"));
}

// Fills a style option much as the view does for drawing and asks the style where the picture
// goes, so the hit area follows the style in use. No check indicator is requested, matching
// TickPictureDelegate; otherwise the rectangle would be shifted beside the picture drawn.
QRect CPlannerTreeWidget::iconRect(QTreeWidgetItem* item) const {
    const QModelIndex index = indexFromItem(item);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.icon = item->icon(0);
    option.decorationSize = iconSize();
    option.text = item->text(0);
    option.features |= QStyleOptionViewItem::HasDisplay;
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

// Tests from left to right: the indent, the picture, the text, then the rest of the row. The item
// is set even for Nowhere, where it becomes null.
CPlannerTreeWidget::HitArea CPlannerTreeWidget::hitTest(const QPoint& point,
                                                        QTreeWidgetItem** item) const {
    QTreeWidgetItem* hit = itemAt(point);
    *item = hit;
    if (!hit)
        return HitArea::Nowhere;
    // The row's rectangle starts after its indent. With an indentation of 20 and a row starting at
    // 40, x from 20 to 39 is the expand button if the row has children, and x below 20 belongs to
    // the levels above and counts as Row.
    const QRect row = visualItemRect(hit);
    if (point.x() < row.left())
        return hit->childCount() > 0 && point.x() >= row.left() - indentation()
                   ? HitArea::ExpandButton
                   : HitArea::Row;
    if (iconRect(hit).contains(point))
        return HitArea::Icon;
    // A picture ending at x 55 and a text 100 wide put the end at 55 + 4 + 100 = 159, so 159 is
    // still Label and 160 is Row.
    const int textEnd = iconRect(hit).right() + 4 + fontMetrics().horizontalAdvance(hit->text(0));
    return point.x() <= textEnd ? HitArea::Label : HitArea::Row;
}

CCheckTreeView::CCheckTreeView(QWidget* parent)
    : CPageView(3, parent), m_tree(new CPlannerTreeWidget(this)) {
    // Mouse events go to the viewport and key events to the tree itself, so both need the filter.
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
    // Follows moves made by the arrow keys too. A null item is ignored, so code that wants no
    // current row must clear m_current itself.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            m_current = current;
    });
}

CCheckTreeView::~CCheckTreeView() = default;

void CCheckTreeView::OnInitialUpdate() {
    LoadTree();
}

void CCheckTreeView::OnActivateView() {
    m_tree->setFocus();
}

// -1 stands for no picture, the same value m_tappedImage holds when no tap is pending.
int CCheckTreeView::imageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : -1;
}

qint32 CCheckTreeView::numberOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNumberRole).toInt() : 0;
}

PlannerNode::Kind CCheckTreeView::kindOf(const QTreeWidgetItem* item) {
    return item ? Kind(item->data(0, kKindRole).toInt()) : Kind::Entry;
}

// Row 0 is the model's root, whose children are the top level rows, so no item is treated as the
// root.
PlannerModel::RowId CCheckTreeView::rowOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kRowRole).toInt() : 0;
}

// The id must name a row of the model, since the result is used without a check. The item belongs
// to no tree yet; the caller has to place it.
QTreeWidgetItem* CCheckTreeView::MakeItem(PlannerModel::RowId id) {
    const PlannerModel::Row& row = *m_model.row(id);
    auto* item = new QTreeWidgetItem(QStringList{row.text});
    item->setData(0, kRowRole, id);
    item->setData(0, kNumberRole, row.number);
    item->setData(0, kKindRole, int(row.kind));
    setImage(item, row.image);
    m_items.insert(id, item);
    return item;
}

// An id without an item or without a model row is passed over.
void CCheckTreeView::ShowImage(PlannerModel::RowId id) {
    QTreeWidgetItem* item = m_items.value(id);
    const PlannerModel::Row* row = m_model.row(id);
    if (item && row)
        setImage(item, row->image);
}

void CCheckTreeView::LoadTree() {
    m_model.load();
    ShowModel();
}

// Clearing the tree deletes its items, so the map, the current item and the pending tap are
// dropped with them. The hold timer stops as well, or it would open a menu for a tap on a row that
// is gone.
void CCheckTreeView::ShowModel() {
    m_timers.kill(timer::TreeHold);
    m_tree->clear();
    m_items.clear();
    m_current = nullptr;
    m_tappedImage = -1;
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    // Calls itself for the children, hence a std::function. Each branch is put together outside
    // the tree and added in one go at the end, which spares the view an update per row.
    const std::function<QTreeWidgetItem*(PlannerModel::RowId)> build = [&](PlannerModel::RowId id) {
        QTreeWidgetItem* item = MakeItem(id);
        const QList<PlannerModel::RowId>& childRows = m_model.children(id);
        QList<QTreeWidgetItem*> children;
        children.reserve(childRows.size());
        for (const PlannerModel::RowId child : childRows)
            children.append(build(child));
        item->addChildren(children);
        return item;
    };
    QList<QTreeWidgetItem*> roots;
    const QList<PlannerModel::RowId>& top = m_model.children(0);
    roots.reserve(top.size());
    for (const PlannerModel::RowId id : top)
        roots.append(build(id));
    m_tree->addTopLevelItems(roots);
    // Date nodes and folders open; checklists closed.
    for (QTreeWidgetItem* root : std::as_const(roots))
        root->setExpanded(true);
    // The handler of currentItemChanged ignores null, so the tree's current item and m_current are
    // cleared separately.
    m_tree->setCurrentItem(nullptr);
    m_current = nullptr;
}

void CCheckTreeView::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    m_tree->setGeometry(rect());
}

bool CCheckTreeView::event(QEvent* event) {
    // CPlanDlg posts this after a save. It names no plan, so everything is loaded again.
    if (asMessage(event, wm::TreeReload)) {
        LoadTree();
        return true;
    }
    if (const WindowMessage* done = asMessage(event, wm::NoteDone)) {
        OnNoteDone(int(done->wParam));
        return true;
    }
    return CPageView::event(event);
}

// Returning true keeps an event from the tree. Releases and left double clicks are passed on after
// the page has acted, so the tree can still expand a row on a double click.
bool CCheckTreeView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_tree->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                OnRightClick(mouse->position().toPoint());
                return true;
            }
            return mouse->button() == Qt::LeftButton && OnButtonDown(mouse);
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                OnButtonUp();
            return false;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                OnDoubleTap(static_cast<QMouseEvent*>(event)->position().toPoint());
            return false;
        case QEvent::ContextMenu:
            // The right button opened the menu at its press already.
            if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse)
                return true;
            break;
        default:
            break;
        }
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress)
        return OnKey(static_cast<QKeyEvent*>(event));
    if (watched == m_tree && event->type() == QEvent::ContextMenu) {
        // A row that is not laid out has an empty rectangle. The null point then passed has x 0,
        // which OpenContextMenu replaces with kMenuFallback.
        const QRect row = m_current ? m_tree->visualItemRect(m_current) : QRect();
        OpenContextMenu(row.isValid() ? QPoint(row.left() + 20, row.center().y()) : QPoint());
        return true;
    }
    return CPageView::eventFilter(watched, event);
}

// Returns true to keep the press from the tree. A press on the expand button, a tick box or empty
// space goes through.
bool CCheckTreeView::OnButtonDown(QMouseEvent* event) {
    using Hit = CPlannerTreeWidget::HitArea;
    m_tapPoint = event->position().toPoint();
    QTreeWidgetItem* item = nullptr;
    const Hit hit = m_tree->hitTest(m_tapPoint, &item);
    if (!item) {
        m_hitArea = Hit::Nowhere;
        return false;
    }
    // A swallowed press never selects anything in the tree, so the row is made current here.
    // m_current is set as well because no signal comes when the tree had that item as current
    // already.
    m_tree->setCurrentItem(item);
    m_current = item;
    m_hitArea = hit;
    m_tappedImage = imageOf(item);
    if (hit == Hit::ExpandButton)
        return false;
    // No hold timer runs for a box, so its release ticks it however long it was held.
    if (hit == Hit::Icon && IsTickBox(m_tappedImage))
        return false;
    // A release within kHoldMs stops the timer and counts as a tap; after that timerEvent opens
    // the menu.
    m_timers.start(timer::TreeHold, kHoldMs);
    return true;
}

void CCheckTreeView::OnButtonUp() {
    m_timers.kill(timer::TreeHold);
    // The click of a tap whose press hit a box ticks it; any other tap leaves boxes alone.
    if (m_hitArea == CPlannerTreeWidget::HitArea::Icon && IsTickBox(m_tappedImage) && m_current)
        ToggleTick(m_current);
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    // Taken and reset before a dialog opens, so a later release without a press of its own finds
    // -1 and opens nothing. A note opens from a tap on any part of its row, whereas a box needs
    // its picture hit.
    const int tapped = m_tappedImage;
    m_tappedImage = -1;
    if (tapped == planner::kNote || tapped == planner::kKeyNote)
        ModifyDetail();
}

// Qt sends press, release, double click, release. The second press therefore never reaches
// OnButtonDown, and the last release finds no pending tap.
void CCheckTreeView::OnDoubleTap(const QPoint& point) {
    m_tapPoint = point;
    // The first tap of the pair has ticked already.
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    if (!m_current)
        return;
    if (m_model.isUnderDate(rowOf(m_current))) {
        OpenPlanDialog(numberOf(m_current));
        return;
    }
    const int image = imageOf(m_current);
    // A box with children is left to the tree, which folds or unfolds it on the same double click;
    // a box without children opens its title.
    if (IsTickBox(image) && m_current->childCount() == 0)
        ModifyDetail();
    else if (image == planner::kDate)
        OpenPlanDialog(numberOf(m_current));
    else if (image == planner::kNote)
        ModifyDetail();
}

void CCheckTreeView::OnRightClick(const QPoint& point) {
    // A running hold would open a second menu on top of this one.
    m_timers.kill(timer::TreeHold);
    m_tapPoint = point;
    QTreeWidgetItem* item = nullptr;
    m_tree->hitTest(point, &item);
    // A right click on empty space is a menu for no item: it offers a new folder.
    m_current = item;
    m_tree->setCurrentItem(item);
    OpenContextMenu(point);
}

bool CCheckTreeView::OnKey(QKeyEvent* event) {
    // Keys of the number pad carry KeypadModifier, which must not count as a held modifier. Only
    // Space asks for this.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Space:
        if (!plain)
            return false;
        if (m_current && IsTickBox(imageOf(m_current)))
            ToggleTick(m_current);
        // Space is taken even on a row without a box, so the tree's own use of the key does not
        // run.
        return true;
    case Qt::Key_Delete:
        DeleteCurrent();
        return true;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ModifyDetail();
        return true;
    case Qt::Key_F10:
        if (!(event->modifiers() & Qt::ShiftModifier))
            return false;
        OpenContextMenu(m_current ? m_tree->visualItemRect(m_current).topLeft() + QPoint(20, 8)
                                  : QPoint());
        return true;
    default:
        return false;
    }
}

void CCheckTreeView::timerEvent(QTimerEvent* event) {
    if (m_timers.idOf(event) != timer::TreeHold) {
        CPageView::timerEvent(event);
        return;
    }
    // A Qt timer repeats until it is killed, so it is stopped before the menu opens.
    m_timers.kill(timer::TreeHold);
    // The menu takes the pen's release, so the tap must not open a note afterwards.
    m_tappedImage = -1;
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    OpenContextMenu(m_tapPoint);
}

// The entries follow from the current row. A level 1 row that is neither date nor plan gets all
// six; a date gets at most the new folder and the new plan; a plan gets the new plan, modify and
// delete, and the new folder only at level 1. No row at all gets the new folder and the new plan.
void CCheckTreeView::OpenContextMenu(QPoint point) {
    const QTreeWidgetItem* item = m_current;
    const bool isDate = item && kindOf(item) == Kind::Date;
    const bool isPlan = item && kindOf(item) == Kind::Plan;
    const int level = m_model.level(rowOf(item));
    QMenu menu(this);
    const auto add = [&](int command, int stringId) {
        menu.addAction(makeCommandAction(&menu, command, loadString(stringId)));
    };
    if (!item || level == 1)
        add(cmd::PlanAddFolder, strid::AddFolder);
    add(cmd::PlanAdd, strid::AddPlan);
    if (item && (level == 1 || level == 2) && !isDate && !isPlan) {
        add(cmd::PlanAddChecklist, strid::AddChecklist);
        add(cmd::PlanAddNote, strid::AddNote);
    }
    if (item && !isDate) {
        menu.addSeparator();
        add(cmd::PlanModify, strid::ModifyDetail);
        add(cmd::PlanDelete, strid::Delete);
    }
    if (point.x() > 230 || point.x() == 0 || point.y() == 0)
        point = kMenuFallback;
    // The point is in viewport coordinates until here. The choice then acts on m_current, so that
    // has to be set before the menu opens.
    const int chosen =
        UiService::instance().popupMenu(&menu, m_tree->viewport()->mapToGlobal(point));
    if (chosen)
        OnCommand(chosen);
}

// Returns true for a command that is dealt with, also when it is dropped because a title is being
// written. The test for the page's own commands is a range of ids, so a new command outside it
// must be named there too.
bool CCheckTreeView::OnCommand(int commandId) {
    // The bar stays usable while a title is being written; the page's own commands wait.
    const bool ours = (commandId >= cmd::PlanAddFolder && commandId <= cmd::PlanAdd) ||
                      commandId == cmd::PlannerMenu || commandId == cmd::PlannerNone;
    if (ours && m_noteDlg)
        return true;
    switch (commandId) {
    case cmd::PlanAddFolder:
        AddFolder();
        return true;
    case cmd::PlanAddChecklist:
        AddChecklist();
        return true;
    case cmd::PlanAddNote:
        AddNote();
        return true;
    case cmd::PlanModify:
        ModifyDetail();
        return true;
    case cmd::PlanDelete:
        DeleteCurrent();
        return true;
    case cmd::PlanAdd:
        OpenPlanDialog(-1);
        return true;
    case cmd::PlannerMenu:
        OpenContextMenu(kMenuFallback);
        return true;
    case cmd::PlannerNone:
        return true;
    default:
        return false;
    }
}

// A new folder goes to the top level whatever row was current; parent number 0 says so to
// OnNoteDone.
void CCheckTreeView::AddFolder() {
    m_current = nullptr;
    m_tree->setCurrentItem(nullptr);
    OpenNoteDialog(EntryMode::AddNode, 0, planner::kFolder);
}

void CCheckTreeView::AddChecklist() {
    if (m_current)
        OpenNoteDialog(EntryMode::AddCheckItem, numberOf(m_current), planner::kUnticked);
}

void CCheckTreeView::AddNote() {
    if (m_current)
        OpenNoteDialog(EntryMode::AddNode, numberOf(m_current), planner::kNote);
}

void CCheckTreeView::ModifyDetail() {
    if (!m_current)
        return;
    const Kind kind = kindOf(m_current);
    if (kind == Kind::Date || kind == Kind::Plan) {
        OpenPlanDialog(numberOf(m_current));
        return;
    }
    // The title is asked for by number, not read from the item's text. Without one there is
    // nothing to edit.
    const std::optional<QString> title = ChecklistNodeTitle(numberOf(m_current));
    // An open dialog has to be noticed before NoteBuffer and m_entryNode are set. OpenNoteDialog
    // would refuse only afterwards, and the title being written would then go to another node.
    if (!title || m_noteDlg)
        return;
    noteEdit().NoteBuffer = *title;
    m_entryNode = numberOf(m_current);
    OpenNoteDialog(EntryMode::EditTitle, 0, 0);
}

// Returns while the dialog is still open. The three entry fields remember what the text is for
// until OnNoteDone reads them.
void CCheckTreeView::OpenNoteDialog(EntryMode mode, qint32 parent, int image) {
    if (m_noteDlg)
        return;
    m_entryMode = mode;
    m_entryParent = parent;
    m_entryImage = image;
    // For an edit the caller has already put the present title in the buffer.
    if (mode != EntryMode::EditTitle)
        noteEdit().NoteBuffer.clear();
    m_noteDlg = std::make_unique<CNoteDlg>(this);
    m_noteDlg->Create();
}

void CCheckTreeView::OnNoteDone(int answer) {
    // Moving the pointer out lets the page's commands work again at once, and the dialog is
    // destroyed on each way out of this method.
    const std::unique_ptr<CNoteDlg> dialog = std::move(m_noteDlg);
    if (!dialog || answer != 1)
        return;
    if (m_entryMode == EntryMode::EditTitle) {
        const std::optional<PlannerModel::RowId> retitled =
            m_model.retitle(m_entryNode, noteEdit().NoteBuffer);
        if (QTreeWidgetItem* item = retitled ? m_items.value(*retitled) : nullptr)
            item->setText(0, m_model.row(*retitled)->text);
        return;
    }
    // A checklist or an item of one starts unticked; only AddNode uses the picture it was asked
    // for.
    const int image = m_entryMode == EntryMode::AddNode ? m_entryImage : planner::kUnticked;
    const std::optional<PlannerModel::RowId> added = m_model.addNode(
        m_entryParent == 0 ? 0 : rowOf(m_current), m_entryParent, noteEdit().NoteBuffer, image);
    // No value means nothing was added, which differs from the value 0 handled next.
    if (!added)
        return;
    if (*added == 0) {
        ShowModel(); // the model shows what is stored now
        return;
    }
    const PlannerModel::RowId parentRow = m_model.row(*added)->parent;
    QTreeWidgetItem* parent = m_items.value(parentRow);
    QTreeWidgetItem* item = MakeItem(*added);
    // A row at the top level has parent row 0, for which m_items holds no item.
    if (parent) {
        parent->addChild(item);
        parent->setExpanded(true);
        ShowImage(parentRow); // a new open item changes what a ticked checklist's box says
    } else {
        m_tree->addTopLevelItem(item);
    }
    m_tree->scrollToItem(item);
    m_tree->setCurrentItem(item);
    m_current = item;
}

// Runs until the dialog closes. The timer is stopped first so that no menu opens over it, and a
// save comes back through wm::TreeReload, so nothing is updated here.
void CCheckTreeView::OpenPlanDialog(qint32 planNumber) {
    m_timers.kill(timer::TreeHold);
    CPlanDlg dialog(this, planNumber);
    dialog.doModal();
}

void CCheckTreeView::ToggleTick(QTreeWidgetItem* item) {
    m_timers.kill(timer::TreeHold);
    // The model returns the rows to redraw, and no other item is touched.
    for (const PlannerModel::RowId id : m_model.toggleTick(rowOf(item)))
        ShowImage(id);
}

void CCheckTreeView::DeleteCurrent() {
    // A date node goes with its last plan, never on its own.
    if (!m_current || kindOf(m_current) == Kind::Date)
        return;
    if (messageBox(this, loadString(strid::DeleteThisData), mb::YesNo | mb::IconQuestion) !=
        id::Yes)
        return;
    QTreeWidgetItem* item = m_current;
    const PlannerModel::RowId row = rowOf(item);
    // The parent is read now because the row is no longer in the model after the removal.
    const PlannerModel::Row* shown = m_model.row(row);
    const PlannerModel::RowId parentRow = shown ? shown->parent : 0;
    const PlannerModel::Removal removal = m_model.remove(row);
    // The tree is rebuilt from the model, since a stopped removal gives no list of items to take
    // out.
    if (removal.stopped) {
        messageBox(this, loadString(strid::PlannerDeleteStopped), mb::Ok | mb::IconExclamation);
        ShowModel();
        return;
    }
    if (!removal.removed)
        return;
    // Cleared first because the deletion takes the item and its children out of the tree and may
    // report a new current item.
    m_current = nullptr;
    delete item;
    // The plan's item must go before its date node. The date node deletes its children, so the
    // other order would free the plan's item twice.
    if (removal.dateRemoved != 0)
        delete m_items.value(removal.dateRemoved);
    // The rows that went with it are no longer shown.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = m_model.row(it.key()) ? std::next(it) : m_items.erase(it);
    // The tree may have moved to a neighbouring row by itself; the page takes over that choice.
    m_current = m_tree->currentItem();
    // Looked up after the map was swept, so a date node that has just been deleted is not found
    // here.
    if (QTreeWidgetItem* parent = m_items.value(parentRow)) {
        if (removal.parentChanged)
            ShowImage(*removal.parentChanged);
        parent->setExpanded(true);
    }
}
