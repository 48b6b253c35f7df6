/*
 * Keeps the planner tree as a hash of rows that name their parent and children by id, and changes
 * it after the store has accepted the change. LoadPlannerTree supplies the nodes and addRow turns
 * them into rows, both on a load and for a new node. Ids count up from 1 and start again on every
 * reset, so an id kept across a load may name another row. When rows and store no longer agree,
 * addNode and remove load the tree again and tell the caller. PrintPlannerTree walks the same rows
 * to write them as text.
 */
#include "planner/PlannerModel.h"

#include <QRegularExpression>
#include <functional>

using Kind = PlannerNode::Kind;

void PlannerModel::load() {
    reset(LoadPlannerTree());
}

void PlannerModel::reset(const QList<PlannerNode>& tree) {
    m_rows.clear();
    m_top.clear();
    m_next = 1;
    const std::function<void(RowId, const PlannerNode&)> take = [&](RowId parent,
                                                                    const PlannerNode& node) {
        // The parent's row must exist before its children are taken, as addRow appends each
        // child's id to it. Ids therefore run depth first: a folder 1 with checklist 2 and item 3,
        // then the next folder 4.
        const RowId id = addRow(parent, node);
        for (const PlannerNode& child : node.children)
            take(id, child);
    };
    for (const PlannerNode& node : tree)
        take(0, node);
}

// parent must be 0 or an existing row: m_rows[parent] would otherwise create an empty row for it.
PlannerModel::RowId PlannerModel::addRow(RowId parent, const PlannerNode& node) {
    const RowId id = m_next++;
    Row row;
    row.parent = parent;
    row.kind = node.kind;
    row.text = node.text;
    row.fullText = node.fullText;
    row.image = node.image;
    row.number = node.number;
    m_rows.insert(id, row);
    (parent == 0 ? m_top : m_rows[parent].children).append(id);
    return id;
}

void PlannerModel::dropRow(RowId id) {
    const auto it = m_rows.find(id);
    if (it == m_rows.end())
        return;
    // Copied because each nested call removes its own id from this row's list and erases from the
    // hash, which also makes the iterator unusable afterwards.
    const QList<RowId> children = it->children;
    const RowId parent = it->parent;
    for (const RowId child : children)
        dropRow(child);
    if (parent == 0)
        m_top.removeOne(id);
    else if (m_rows.contains(parent))
        m_rows[parent].children.removeOne(id);
    m_rows.remove(id);
}

const QList<PlannerModel::RowId>& PlannerModel::children(RowId parent) const {
    static const QList<RowId> none;
    if (parent == 0)
        return m_top;
    const auto it = m_rows.constFind(parent);
    return it == m_rows.constEnd() ? none : it->children;
}

const PlannerModel::Row* PlannerModel::row(RowId id) const {
    const auto it = m_rows.constFind(id);
    return it == m_rows.constEnd() ? nullptr : &*it;
}

int PlannerModel::level(RowId id) const {
    int level = 0;
    // No row has id 0, so the walk ends above a top row: an item in a checklist in a folder counts
    // 3.
    for (const Row* r = row(id); r; r = row(r->parent))
        ++level;
    return level;
}

bool PlannerModel::isUnderDate(RowId id) const {
    const Row* r = row(id);
    const Row* parent = r ? row(r->parent) : nullptr;
    return parent && parent->kind == Kind::Date;
}

QList<PlannerModel::RowId> PlannerModel::toggleTick(RowId id) {
    const Row* r = row(id);
    if (!r || r->kind != Kind::Entry)
        return {};
    const std::optional<int> image = TickedImage(r->image);
    // StoreTick writes the item and its children in the store; the loop below repeats that in the
    // model, for direct children only.
    if (!image || !StoreTick(r->number, *image))
        return {};
    Row& ticked = m_rows[id];
    ticked.image = *image;
    QList<RowId> changed{id};
    for (const RowId child : std::as_const(ticked.children)) {
        m_rows[child].image = *image;
        changed.append(child);
    }
    if (const std::optional<RowId> parent = updateParentState(ticked.parent))
        changed.append(*parent);
    return changed;
}

// Works out one row and does not climb further. Children with images 3, 5 and 2 give state 4,
// since 5 is no box; a checklist left without children goes back to 2. Folders, notes and id 0 are
// left alone.
std::optional<PlannerModel::RowId> PlannerModel::updateParentState(RowId parent) {
    const Row* r = row(parent);
    if (!r || r->kind != Kind::Entry || !IsTickBox(r->image))
        return std::nullopt;
    QList<int> images;
    images.reserve(r->children.size());
    for (const RowId child : r->children)
        images.append(m_rows[child].image);
    const int state = ParentState(images);
    // An unchanged state is not written, and the model takes the new picture only once the store
    // has it.
    if (state == r->image || !StoreNodeImage(r->number, state))
        return std::nullopt;
    m_rows[parent].image = state;
    return parent;
}

std::optional<PlannerModel::RowId> PlannerModel::addNode(RowId parent, qint32 parentNumber,
                                                         const QString& title, int image) {
    // From here on the record exists, so the mismatch below must answer 0 rather than nullopt,
    // which would tell the caller that nothing was written.
    const qint32 nodeId = AddChecklistNode(parentNumber, title, image);
    if (nodeId == 0)
        return std::nullopt;
    const Row* under = parentNumber == 0 ? nullptr : row(parent);
    if (parentNumber != 0 && (!under || under->number != parentNumber ||
                              under->kind == Kind::Date || under->kind == Kind::Plan)) {
        // The row it was written under is no longer the one given: show what is stored.
        load();
        return 0;
    }
    PlannerNode node;
    node.kind = under ? Kind::Entry : Kind::Folder;
    node.text = FirstLineText(title);
    node.fullText = title;
    node.image = image;
    node.number = nodeId;
    const RowId at = under ? parent : 0;
    const RowId id = addRow(at, node);
    // A new open item changes what a ticked checklist's box says.
    if (IsTickBox(image))
        updateParentState(at);
    return id;
}

std::optional<PlannerModel::RowId> PlannerModel::retitle(qint32 nodeId, const QString& title) {
    if (!RetitleChecklistNode(nodeId, title))
        return std::nullopt;
    // The loader shows a record at most once.
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
        // The kind is checked as well because plan and date rows carry plan numbers, which can
        // equal a checklist node's number.
        if (it->number == nodeId && (it->kind == Kind::Folder || it->kind == Kind::Entry)) {
            it->text = FirstLineText(title);
            it->fullText = title;
            return it.key();
        }
    }
    return 0;
}

PlannerModel::Removal PlannerModel::remove(RowId id) {
    Removal removal;
    const Row* r = row(id);
    // A date row goes with its last plan, never on its own.
    if (!r || r->kind == Kind::Date)
        return removal;
    // Children first, each child's own subtree before the child. What a record is comes
    // from its row, never from its parent's picture, which a checklist node may share with
    // a date node.
    QList<PlannerRecord> records;
    const std::function<void(RowId)> collect = [&](RowId n) {
        const Row& each = m_rows[n];
        for (const RowId child : each.children)
            collect(child);
        records.append({each.kind == Kind::Plan, each.number});
    };
    // For folder 10 with checklist 11 holding items 12 and 13 the order is 12, 13, 11, 10. If
    // deleting stops part way, what remains still has its parents.
    collect(id);
    if (DeletePlannerRecords(records) != records.size()) {
        // Part of the subtree is gone from the store: show what is left rather than rows
        // whose records or parents no longer exist.
        load();
        removal.stopped = true;
        return removal;
    }
    removal.removed = true;
    // Read before dropRow, which erases the row r points to.
    const RowId parent = r->parent;
    dropRow(id);
    const Row* up = row(parent);
    if (up && up->kind == Kind::Date && up->children.isEmpty()) {
        // A date row has no record of its own, only the number of its first plan, so nothing more
        // needs deleting from the store.
        dropRow(parent);
        removal.dateRemoved = parent;
    } else {
        removal.parentChanged = updateParentState(parent);
    }
    return removal;
}

namespace {

QString flattened(const QString& text) {
    // A whole run becomes one blank, so a CR LF pair does not give two, and each row stays on one
    // line with tabs left to mean depth.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\t]+"));
    return QString(text).replace(breaks, QStringLiteral(" "));
}

void printRow(const PlannerModel& model, PlannerModel::RowId id, int depth, QTextStream& out) {
    const PlannerModel::Row& row = *model.row(id);
    out << QString(depth, u'\t');
    switch (row.kind) {
    case Kind::Date:
        out << row.text;
        break;
    case Kind::Plan: {
        // Undoes PlanKindImage: image 7 gives index 0, \"Dinner\", and image 12 gives index 5,
        // \"other\".
        const int kind = row.image - planner::kFirstKind;
        out << flattened(row.fullText) << " (" << PlanKindNames().value(kind) << ')';
        break;
    }
    case Kind::Folder:
    case Kind::Entry:
        // A partly ticked checklist is not done yet: it prints as open.
        if (IsTickBox(row.image))
            out << (row.image == planner::kTicked ? "[x] " : "[ ] ");
        out << flattened(row.fullText);
        break;
    }
    out << '\n';
    for (const PlannerModel::RowId child : row.children)
        printRow(model, child, depth + 1, out);
}

} // namespace

bool PrintPlannerTree(const PlannerModel& model, QTextStream& out,
                      const std::optional<QString>& folder) {
    bool any = false;
    for (const PlannerModel::RowId id : model.children(0)) {
        const PlannerModel::Row& row = *model.row(id);
        // Titles are compared in their printed form, so a title broken over two lines matches the
        // name typed with a blank. Every folder that matches is printed, and date rows are passed
        // over.
        if (folder && (row.kind != Kind::Folder ||
                       flattened(row.fullText).compare(*folder, Qt::CaseInsensitive) != 0))
            continue;
        any = true;
        printRow(model, id, 0, out);
    }
    return any || !folder;
}
