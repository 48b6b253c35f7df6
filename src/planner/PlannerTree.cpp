/*
 * Builds the planner tree from the schedule and checklist databases and writes single changes back
 * to them. LoadPlannerTree appends the date nodes with their plans first and the folders behind
 * them, each from one walk. The functions that change or look up a record open a database object
 * of their own, act by the record's number and close it again, so no open database is shared
 * between calls. Databases are opened with 0 to work by record number, and with 1 to walk them or
 * to reach nodes by parent. The remaining functions turn titles, dates and pictures into what the
 * tree shows.
 */
#include "planner/PlannerTree.h"

#include "base/TravelUtil.h"
#include "storage/ChecklistDb.h"
#include "storage/ScheduleDb.h"

#include <QDate>
#include <QHash>

namespace {

constexpr int kShownLength = 20;

// Leading digits as a number, as the stored texts were read; anything else gives 0.
int leadingNumber(QStringView text) {
    qint64 value = 0;
    for (QChar c : text) {
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // nonsense, hence the ASCII limit. The value test stops after nine significant digits, so
        // the largest result, 999999999, fits an int.
        if (!c.isDigit() || c.unicode() > 0x7F || value > 99999999)
            break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return int(value);
}

struct ChecklistRecord {
    qint32 nodeId;
    qint32 parentId;
    int image;
    QString title;
};

PlannerNode checklistNode(const ChecklistRecord& r, PlannerNode::Kind kind) {
    PlannerNode node;
    node.kind = kind;
    node.fullText = r.title;
    node.text = FirstLineText(r.title);
    // A folder gets the folder picture whatever image its record holds; entries keep their own,
    // which tells boxes from notes.
    node.image = kind == PlannerNode::Kind::Folder ? planner::kFolder : r.image;
    node.number = r.nodeId;
    return node;
}

void loadPlans(QList<PlannerNode>& tree) {
    CScheduleDb plans;
    if (!plans.OpenOrCreate(1))
        return;
    PlannerNode* dateNode = nullptr;
    QString previous = QStringLiteral("0/0/0");
    for (CEOID oid = plans.SeekFirst(); oid; oid = plans.SeekNext()) {
        // Numbers a record lacks must not come from the record before it.
        plans.planId = 0;
        plans.kind = 0;
        if (!plans.ReadCurrent())
            continue;
        // Plans arrive in date order, so comparing with the previous date is enough to group them:
        // two plans on one day and one on the next give two nodes. The null test makes the first
        // plan open a node even if its date equals the starting text.
        if (!dateNode || plans.date != previous) {
            PlannerNode node;
            node.kind = PlannerNode::Kind::Date;
            node.fullText = plans.date;
            node.text = PlanDateText(plans.date);
            node.image = planner::kDate;
            node.number = plans.planId;
            tree.append(node);
            // Appending to tree may move its nodes, so this pointer is good only until the next
            // date node is appended, when it is set again.
            dateNode = &tree.last();
            previous = plans.date;
        }
        PlannerNode plan;
        plan.kind = PlannerNode::Kind::Plan;
        QString text = plans.time + u' ' + plans.subject;
        qsizetype start = 0;
        // A plan without a time would otherwise start with the joining blank: an empty time and
        // \"Lunch\" give \"Lunch\".
        while (start < text.size() && text[start].isSpace())
            ++start;
        plan.fullText = text.mid(start);
        plan.text = FirstLineText(plan.fullText);
        plan.image = PlanKindImage(plans.kind);
        plan.number = plans.planId;
        dateNode->children.append(plan);
    }
    plans.Close();
}

void loadChecklists(QList<PlannerNode>& tree) {
    CChecklistDb nodes;
    if (!nodes.OpenOrCreate(1))
        return;
    QList<ChecklistRecord> records;
    for (CEOID oid = nodes.SeekFirst(); oid; oid = nodes.SeekNext()) {
        nodes.nodeId = nodes.parentId = nodes.image = 0;
        if (nodes.ReadCurrent())
            records.append({nodes.nodeId, nodes.parentId, nodes.image, nodes.title});
    }
    nodes.Close();

    // Children of each node number, in walk order; a record leaves its list once shown.
    QHash<qint32, QList<qsizetype>> byParent;
    // Records are kept by index, not by number, because two of them may share a number.
    for (qsizetype i = 0; i < records.size(); ++i)
        byParent[records[i].parentId].append(i);
    QList<bool> shown(records.size(), false);
    const auto takeChildren = [&](qint32 parent, PlannerNode& under) {
        // Number 0 is the root: a record numbered 0 holds no children of its own.
        if (parent == 0)
            return;
        const auto it = byParent.constFind(parent);
        if (it == byParent.constEnd())
            return;
        for (qsizetype i : it.value()) {
            // When two shown nodes share a number, the first takes the children and the second
            // finds them already shown.
            if (shown[i])
                continue;
            shown[i] = true;
            under.children.append(checklistNode(records[i], PlannerNode::Kind::Entry));
        }
    };

    // The date nodes in front are skipped: their numbers are plan numbers and must not be looked
    // up as checklist parents.
    const qsizetype firstFolder = tree.size();
    for (qsizetype i : byParent.value(0)) {
        shown[i] = true;
        tree.append(checklistNode(records[i], PlannerNode::Kind::Folder));
    }
    // All folders take their children before any second-level node does. With nodes 1 under 0, 2
    // under 1, 3 under 2 and 4 under 3, node 1 is the folder, 2 and 3 follow below it, and 4 is
    // left out as a fourth level. Neither loop appends to the list it walks, so the references
    // handed to takeChildren stay valid.
    for (qsizetype f = firstFolder; f < tree.size(); ++f)
        takeChildren(tree[f].number, tree[f]);
    for (qsizetype f = firstFolder; f < tree.size(); ++f)
        for (PlannerNode& second : tree[f].children)
            takeChildren(second.number, second);
}

// act on the checklist database, open in nodeId order, with nodeId set; fallback when the
// database cannot be opened.
template <typename Result, typename Act> Result onNode(qint32 nodeId, Result fallback, Act act) {
    CChecklistDb node;
    if (!node.OpenOrCreate(0))
        return fallback;
    node.nodeId = nodeId;
    // The result is held so that the database is closed before returning; act must return a value
    // that does not refer into node.
    const Result result = act(node);
    node.Close();
    return result;
}

} // namespace

const QStringList& PlanKindNames() {
    static const QStringList names = {QStringLiteral("Dinner"),  QStringLiteral("Flight"),
                                      QStringLiteral("Meeting"), QStringLiteral("Shopping"),
                                      QStringLiteral("Hotel"),   QStringLiteral("other")};
    return names;
}

int PlanKindImage(int kind) {
    // Kind 0 gives 7 and kind 5 gives 12; kinds such as -1 or 6 also give 12, the picture of
    // \"other\".
    return kind >= 0 && kind < planner::kKindCount ? planner::kFirstKind + kind : planner::kKeyNote;
}

QString FirstLineText(const QString& title) {
    qsizetype end = 0;
    while (end < title.size() && end < kShownLength && title[end] != u'\r' && title[end] != u'\n')
        ++end;
    // Never split a character that takes two 16-bit units.
    if (end == kShownLength && end < title.size() && title[end - 1].isHighSurrogate())
        --end;
    return title.left(end);
}

void ParsePlanDate(const QString& stored, int& year, int& month, int& day) {
    // For \"2024/03/05\" the slashes are at 4 and 7. The month is read from \"03/05\" and ends at
    // the slash, giving 3; the day is read from \"05\". A text without slashes leaves month and
    // day 0, which PlanDateText treats as no calendar day.
    year = leadingNumber(QStringView(stored).left(4));
    const qsizetype first = stored.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : stored.indexOf(u'/', first + 1);
    month = first < 0 ? 0 : leadingNumber(QStringView(stored).mid(first + 1));
    day = second < 0 ? 0 : leadingNumber(QStringView(stored).mid(second + 1));
}

QString PlanDateText(const QString& stored) {
    int year = 0;
    int month = 0;
    int day = 0;
    ParsePlanDate(stored, year, month, day);
    // \"2024/02/30\" parses to three numbers but is no real day, so its stored text is shown.
    if (!QDate(year, month, day).isValid() || year < 1)
        return stored.isEmpty() ? QStringLiteral("?") : FirstLineText(stored);
    QString text;
    return CTravelUtil().FormatDate(text, year, month, day, 0);
}

QString StoredPlanDate(int year, int month, int day) {
    // Month and day are padded to two digits so that one day has one spelling: loadPlans compares
    // dates as text and would put \"2024/3/5\" and \"2024/03/05\" under separate nodes.
    return QString::asprintf("%d/%02d/%02d", year, month, day);
}

QList<PlannerNode> LoadPlannerTree() {
    QList<PlannerNode> tree;
    loadPlans(tree);
    loadChecklists(tree);
    return tree;
}

std::optional<int> TickedImage(int image) {
    if (image == planner::kUnticked || image == planner::kPartlyTicked)
        return planner::kTicked;
    if (image == planner::kTicked)
        return planner::kUnticked;
    return std::nullopt;
}

bool IsTickBox(int image) {
    return image == planner::kUnticked || image == planner::kTicked ||
           image == planner::kPartlyTicked;
}

int ParentState(const QList<int>& childImages) {
    bool ticked = false;
    bool unticked = false;
    for (int image : childImages) {
        // A partly ticked child counts on both sides, so a single child with image 4 is enough to
        // make the parent 4.
        ticked |= image == planner::kTicked || image == planner::kPartlyTicked;
        unticked |= image == planner::kUnticked || image == planner::kPartlyTicked;
    }
    // Tested first so that no children, or only notes, give an empty box rather than a ticked one.
    if (!ticked)
        return planner::kUnticked;
    if (!unticked)
        return planner::kTicked;
    return planner::kPartlyTicked;
}

bool StoreNodeImage(qint32 nodeId, int image) {
    return onNode(nodeId, false, [&](CChecklistDb& node) {
        node.image = image;
        return node.SetImage();
    });
}

bool StoreTick(qint32 nodeId, int image) {
    // The node goes first: if its own picture cannot be stored, the children are not touched
    // either.
    if (!StoreNodeImage(nodeId, image))
        return false;
    // The children are found by their parent's key rather than by walking every node.
    CChecklistDb node;
    if (node.OpenOrCreate(1))
        node.SetChildrenImage(nodeId, image);
    node.Close();
    return true;
}

qint32 AddChecklistNode(qint32 parentId, const QString& title, int image) {
    // There is no number to look up yet, so nodeId starts at 0. The fallback is 0 too, so a
    // database that does not open and a failed write look the same to the caller.
    return onNode(0, 0, [&](CChecklistDb& node) {
        node.parentId = parentId;
        node.title = title;
        node.image = image;
        return WriteNextNumbered(node, &CChecklistDb::nodeId);
    });
}

bool RetitleChecklistNode(qint32 nodeId, const QString& title) {
    return onNode(nodeId, false, [&](CChecklistDb& node) {
        node.title = title;
        return node.Retitle();
    });
}

std::optional<QString> ChecklistNodeTitle(qint32 nodeId) {
    return onNode(nodeId, std::optional<QString>(), [](CChecklistDb& node) {
        // A record with an empty title still gives a value, which keeps it apart from a missing
        // record.
        return node.Find() && node.ReadCurrent() ? std::optional(node.title) : std::nullopt;
    });
}

std::optional<PlanFields> ReadPlan(qint32 planId) {
    CScheduleDb plan;
    if (!plan.OpenOrCreate(0))
        return std::nullopt;
    plan.planId = planId;
    std::optional<PlanFields> fields;
    if (plan.Find() && plan.ReadCurrent())
        fields = PlanFields{plan.date, plan.time, plan.kind, plan.subject, plan.note};
    plan.Close();
    return fields;
}

PlanWrite WritePlan(qint32 planId, const PlanFields& fields) {
    CScheduleDb plan;
    plan.kind = fields.kind;
    plan.subject = fields.subject;
    plan.note = fields.note;
    plan.time = fields.time;
    plan.date = fields.date;
    if (!plan.OpenOrCreate(0))
        return PlanWrite::Refused;
    PlanWrite result = PlanWrite::Refused;
    // Any negative planId means a new plan; 0 and above name the plan to overwrite.
    if (planId < 0) {
        if (WriteNextNumbered(plan, &CScheduleDb::planId) != 0)
            result = PlanWrite::Stored;
    } else {
        plan.planId = planId;
        // Overwrite can fail for two reasons, and Find tells them apart: no such plan is Gone,
        // while a plan that is still there leaves the result at Refused.
        if (plan.Overwrite())
            result = PlanWrite::Stored;
        else if (!plan.Find())
            result = PlanWrite::Gone;
    }
    plan.Close();
    return result;
}

bool DeletePlannerRecord(const PlannerRecord& record) {
    // The flag chooses the database, since a plan and a checklist node may have the same number.
    if (record.plan) {
        CScheduleDb plan;
        if (!plan.OpenOrCreate(0))
            return false;
        plan.planId = record.number;
        const bool deleted = plan.Delete();
        plan.Close();
        return deleted;
    }
    return onNode(record.number, false, [](CChecklistDb& node) { return node.Delete(); });
}

qsizetype DeletePlannerRecords(const QList<PlannerRecord>& records,
                               const std::function<bool(const PlannerRecord&)>& deleteOne) {
    qsizetype done = 0;
    // If the second of three records fails, the result is 1 and the third is not tried. Callers
    // compare the result with the size of the list; an empty list gives 0 and so counts as
    // complete.
    while (done < records.size() && deleteOne(records[done]))
        ++done;
    return done;
}
