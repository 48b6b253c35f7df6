#include "planner/ui/CheckTreeView.h"

#include "planner/ui/PlanDlg.h"
#include "planner/ui/PlannerImages.h"
#include "platform/CommandAction.h"
#include "platform/NoteDlg.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/Commands.h"
#include "resources/Strings.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimerEvent>

namespace {

constexpr int kAddFolder = 10;
constexpr int kAddChecklist = 11;
constexpr int kAddNote = 12;
constexpr int kModify = 13;
constexpr int kDelete = 14;
constexpr int kAddPlan = 15;
// Where the menu opens when the tap point cannot place it: the toolbar button, the page's
// right edge or its first row or column.
const QPoint kMenuFallback(60, 200);

int levelOf(const QTreeWidgetItem* item) {
    int level = 0;
    for (; item; item = item->parent())
        ++level;
    return level;
}

using Kind = PlannerNode::Kind;

void setImage(QTreeWidgetItem* item, int image) {
    item->setData(0, CCheckTreeView::kImageRole, image);
    item->setIcon(0, PlannerIcon(image));
}

} // namespace

CPlannerTreeWidget::CPlannerTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    setFrameShape(QFrame::Box);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
}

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

CPlannerTreeWidget::HitArea CPlannerTreeWidget::hitTest(const QPoint& point,
                                                        QTreeWidgetItem** item) const {
    QTreeWidgetItem* hit = itemAt(point);
    *item = hit;
    if (!hit)
        return HitArea::Nowhere;
    const QRect row = visualItemRect(hit);
    if (point.x() < row.left())
        return hit->childCount() > 0 && point.x() >= row.left() - indentation()
                   ? HitArea::ExpandButton
                   : HitArea::Row;
    if (iconRect(hit).contains(point))
        return HitArea::Icon;
    const int textEnd = iconRect(hit).right() + 4 + fontMetrics().horizontalAdvance(hit->text(0));
    return point.x() <= textEnd ? HitArea::Label : HitArea::Row;
}

CCheckTreeView::CCheckTreeView(QWidget* parent)
    : CPageView(3, parent), m_tree(new CPlannerTreeWidget(this)) {
    m_tree->viewport()->installEventFilter(this);
    m_tree->installEventFilter(this);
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

int CCheckTreeView::imageOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : -1;
}

qint32 CCheckTreeView::numberOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kNumberRole).toInt() : 0;
}

PlannerNode::Kind CCheckTreeView::kindOf(const QTreeWidgetItem* item) {
    return item ? Kind(item->data(0, kKindRole).toInt()) : Kind::Entry;
}

QTreeWidgetItem* CCheckTreeView::MakeItem(const QString& text, int image, qint32 number,
                                          PlannerNode::Kind kind) const {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kNumberRole, number);
    item->setData(0, kKindRole, int(kind));
    setImage(item, image);
    return item;
}

void CCheckTreeView::LoadTree() {
    m_timers.kill(kHoldTimer);
    m_tree->clear();
    m_current = nullptr;
    m_tappedImage = -1;
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    const std::function<QTreeWidgetItem*(const PlannerNode&)> build = [&](const PlannerNode& n) {
        QTreeWidgetItem* item = MakeItem(n.text, n.image, n.number, n.kind);
        QList<QTreeWidgetItem*> children;
        children.reserve(n.children.size());
        for (const PlannerNode& child : n.children)
            children.append(build(child));
        item->addChildren(children);
        return item;
    };
    QList<QTreeWidgetItem*> roots;
    const QList<PlannerNode> nodes = LoadPlannerTree();
    roots.reserve(nodes.size());
    for (const PlannerNode& node : nodes)
        roots.append(build(node));
    m_tree->addTopLevelItems(roots);
    // Date nodes and folders open; checklists closed.
    for (QTreeWidgetItem* root : std::as_const(roots))
        root->setExpanded(true);
    m_tree->setCurrentItem(nullptr);
    m_current = nullptr;
}

void CCheckTreeView::resizeEvent(QResizeEvent* event) {
    CPageView::resizeEvent(event);
    m_tree->setGeometry(rect());
}

bool CCheckTreeView::event(QEvent* event) {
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
        const QRect row = m_current ? m_tree->visualItemRect(m_current) : QRect();
        OpenContextMenu(row.isValid() ? QPoint(row.left() + 20, row.center().y()) : QPoint());
        return true;
    }
    return CPageView::eventFilter(watched, event);
}

bool CCheckTreeView::OnButtonDown(QMouseEvent* event) {
    using Hit = CPlannerTreeWidget::HitArea;
    m_tapPoint = event->position().toPoint();
    QTreeWidgetItem* item = nullptr;
    const Hit hit = m_tree->hitTest(m_tapPoint, &item);
    if (!item) {
        m_hitArea = Hit::Nowhere;
        return false;
    }
    m_tree->setCurrentItem(item);
    m_current = item;
    m_hitArea = hit;
    m_tappedImage = imageOf(item);
    if (hit == Hit::ExpandButton)
        return false;
    if (hit == Hit::Icon && IsTickBox(m_tappedImage))
        return false;
    m_timers.start(kHoldTimer, kHoldMs);
    return true;
}

void CCheckTreeView::OnButtonUp() {
    m_timers.kill(kHoldTimer);
    // The click of a tap whose press hit a box ticks it; any other tap leaves boxes alone.
    if (m_hitArea == CPlannerTreeWidget::HitArea::Icon && IsTickBox(m_tappedImage) && m_current)
        ToggleTick(m_current);
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    const int tapped = m_tappedImage;
    m_tappedImage = -1;
    if (tapped == planner::kNote || tapped == planner::kKeyNote)
        ModifyDetail();
}

void CCheckTreeView::OnDoubleTap(const QPoint& point) {
    m_tapPoint = point;
    // The first tap of the pair has ticked already.
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    if (!m_current)
        return;
    if (IsUnderDate(m_current)) {
        OpenPlanDialog(numberOf(m_current));
        return;
    }
    const int image = imageOf(m_current);
    if (IsTickBox(image) && m_current->childCount() == 0)
        ModifyDetail();
    else if (image == planner::kDate)
        OpenPlanDialog(numberOf(m_current));
    else if (image == planner::kNote)
        ModifyDetail();
}

void CCheckTreeView::OnRightClick(const QPoint& point) {
    m_timers.kill(kHoldTimer);
    m_tapPoint = point;
    QTreeWidgetItem* item = nullptr;
    m_tree->hitTest(point, &item);
    // A right click on empty space is a menu for no item: it offers a new folder.
    m_current = item;
    m_tree->setCurrentItem(item);
    OpenContextMenu(point);
}

bool CCheckTreeView::OnKey(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Space:
        if (!plain)
            return false;
        if (m_current && IsTickBox(imageOf(m_current)))
            ToggleTick(m_current);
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
    if (m_timers.idOf(event) != kHoldTimer) {
        CPageView::timerEvent(event);
        return;
    }
    m_timers.kill(kHoldTimer);
    // The menu takes the pen's release, so the tap must not open a note afterwards.
    m_tappedImage = -1;
    m_hitArea = CPlannerTreeWidget::HitArea::Nowhere;
    OpenContextMenu(m_tapPoint);
}

bool CCheckTreeView::IsUnderDate(const QTreeWidgetItem* item) const {
    return item && item->parent() && kindOf(item->parent()) == Kind::Date;
}

void CCheckTreeView::OpenContextMenu(QPoint point) {
    const QTreeWidgetItem* item = m_current;
    const bool isDate = item && kindOf(item) == Kind::Date;
    const bool isPlan = item && kindOf(item) == Kind::Plan;
    const int level = levelOf(item);
    QMenu menu(this);
    const auto add = [&](int command, int stringId) {
        menu.addAction(makeCommandAction(&menu, command, loadString(stringId)));
    };
    if (!item || level == 1)
        add(kAddFolder, strid::AddFolder);
    add(kAddPlan, strid::AddPlan);
    if (item && (level == 1 || level == 2) && !isDate && !isPlan) {
        add(kAddChecklist, strid::AddChecklist);
        add(kAddNote, strid::AddNote);
    }
    if (item && !isDate) {
        menu.addSeparator();
        add(kModify, strid::ModifyDetail);
        add(kDelete, strid::Delete);
    }
    if (point.x() > 230 || point.x() == 0 || point.y() == 0)
        point = kMenuFallback;
    const int chosen =
        UiService::instance().popupMenu(&menu, m_tree->viewport()->mapToGlobal(point));
    if (chosen)
        OnCommand(chosen);
}

bool CCheckTreeView::OnCommand(int commandId) {
    // The bar stays usable while a title is being written; the page's own commands wait.
    const bool ours = (commandId >= kAddFolder && commandId <= kAddPlan) ||
                      commandId == cmd::PlannerMenu || commandId == cmd::PlannerNone;
    if (ours && m_noteDlg)
        return true;
    switch (commandId) {
    case kAddFolder:
        AddFolder();
        return true;
    case kAddChecklist:
        AddChecklist();
        return true;
    case kAddNote:
        AddNote();
        return true;
    case kModify:
        ModifyDetail();
        return true;
    case kDelete:
        DeleteCurrent();
        return true;
    case kAddPlan:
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
    const std::optional<QString> title = ChecklistNodeTitle(numberOf(m_current));
    if (!title || m_noteDlg)
        return;
    noteEdit().NoteBuffer = *title;
    m_entryNode = numberOf(m_current);
    OpenNoteDialog(EntryMode::EditTitle, 0, 0);
}

void CCheckTreeView::OpenNoteDialog(EntryMode mode, qint32 parent, int image) {
    if (m_noteDlg)
        return;
    m_entryMode = mode;
    m_entryParent = parent;
    m_entryImage = image;
    if (mode != EntryMode::EditTitle)
        noteEdit().NoteBuffer.clear();
    m_noteDlg = std::make_unique<CNoteDlg>(this);
    m_noteDlg->Create();
}

void CCheckTreeView::OnNoteDone(int answer) {
    const std::unique_ptr<CNoteDlg> dialog = std::move(m_noteDlg);
    if (!dialog || answer != 1)
        return;
    const QString text = FirstLineText(noteEdit().NoteBuffer);
    if (m_entryMode == EntryMode::EditTitle) {
        if (!RetitleChecklistNode(m_entryNode, noteEdit().NoteBuffer))
            return;
        if (m_current && numberOf(m_current) == m_entryNode)
            m_current->setText(0, text);
        return;
    }
    const int image = m_entryMode == EntryMode::AddNode ? m_entryImage : planner::kUnticked;
    const qint32 nodeId = AddChecklistNode(m_entryParent, noteEdit().NoteBuffer, image);
    if (nodeId == 0)
        return;
    QTreeWidgetItem* parent = m_entryParent == 0 ? nullptr : m_current;
    if (m_entryParent != 0 && (!parent || numberOf(parent) != m_entryParent ||
                               kindOf(parent) == Kind::Date || kindOf(parent) == Kind::Plan)) {
        // The row it was written under is no longer the current one: show what is stored.
        LoadTree();
        return;
    }
    QTreeWidgetItem* item = MakeItem(text, image, nodeId, parent ? Kind::Entry : Kind::Folder);
    if (parent) {
        parent->addChild(item);
        parent->setExpanded(true);
        // A new open item changes what a ticked checklist's box says.
        if (m_entryMode == EntryMode::AddCheckItem)
            UpdateParentState(parent);
    } else {
        m_tree->addTopLevelItem(item);
    }
    m_tree->scrollToItem(item);
    m_tree->setCurrentItem(item);
    m_current = item;
}

void CCheckTreeView::OpenPlanDialog(qint32 planNumber) {
    m_timers.kill(kHoldTimer);
    CPlanDlg dialog(this, planNumber);
    dialog.doModal();
}

void CCheckTreeView::ToggleTick(QTreeWidgetItem* item) {
    m_timers.kill(kHoldTimer);
    if (kindOf(item) != Kind::Entry)
        return;
    const std::optional<int> image = TickedImage(imageOf(item));
    if (!image || !StoreTick(numberOf(item), *image))
        return;
    setImage(item, *image);
    for (int i = 0; i < item->childCount(); ++i)
        setImage(item->child(i), *image);
    UpdateParentState(item->parent());
}

void CCheckTreeView::UpdateParentState(QTreeWidgetItem* parent) {
    if (!parent || kindOf(parent) != Kind::Entry || !IsTickBox(imageOf(parent)))
        return;
    QList<int> images;
    images.reserve(parent->childCount());
    for (int i = 0; i < parent->childCount(); ++i)
        images.append(imageOf(parent->child(i)));
    const int state = ParentState(images);
    if (state != imageOf(parent) && StoreNodeImage(numberOf(parent), state))
        setImage(parent, state);
}

void CCheckTreeView::DeleteCurrent() {
    // A date node goes with its last plan, never on its own.
    if (!m_current || kindOf(m_current) == Kind::Date)
        return;
    if (messageBox(this, loadString(strid::DeleteThisData), mb::YesNo | mb::IconQuestion) !=
        id::Yes)
        return;
    QTreeWidgetItem* item = m_current;
    QTreeWidgetItem* parent = item->parent();
    // Children first, each child's own subtree before the child. What a record is comes
    // from its row, never from its parent's picture, which a checklist node may share with
    // a date node.
    QList<PlannerRecord> records;
    const std::function<void(const QTreeWidgetItem*)> collect = [&](const QTreeWidgetItem* n) {
        for (int i = 0; i < n->childCount(); ++i)
            collect(n->child(i));
        records.append({kindOf(n) == Kind::Plan, numberOf(n)});
    };
    collect(item);
    if (DeletePlannerRecords(records) != records.size()) {
        // Part of the subtree is gone from the store: show what is left rather than rows
        // whose records or parents no longer exist.
        messageBox(this, loadString(strid::PlannerDeleteStopped), mb::Ok | mb::IconExclamation);
        LoadTree();
        return;
    }
    m_current = nullptr;
    delete item;
    if (parent && kindOf(parent) == Kind::Date && parent->childCount() == 0) {
        delete parent;
        parent = nullptr;
    }
    m_current = m_tree->currentItem();
    if (parent) {
        UpdateParentState(parent);
        parent->setExpanded(true);
    }
}
