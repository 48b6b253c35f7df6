#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Pictures of the planner's image list, by index.
namespace planner {
constexpr int kOpenFolder = 0;
constexpr int kFolder = 1;
constexpr int kUnticked = 2;
constexpr int kTicked = 3;
constexpr int kPartlyTicked = 4;
constexpr int kNote = 5;
constexpr int kDate = 6;
constexpr int kFirstKind = 7; // plan of kind 0; kinds 0 to 5 use 7 to 12
constexpr int kKindCount = 6;
constexpr int kKeyNote = 12;
constexpr int kImageCount = 17;
} // namespace planner

// The kinds of plan, in the order of their numbers: "Dinner" ... "other".
const QStringList& PlanKindNames();
// The picture of a plan of kind; a kind outside the list is shown as "other".
int PlanKindImage(int kind);

// The first line of a title (up to the first CR or LF), cut to at most 20 characters.
QString FirstLineText(const QString& title);

// A stored "year/month/day" text to its numbers: year from the first four characters, month
// between the first and second "/", day after the second; missing or non-numeric parts are 0.
void ParsePlanDate(const QString& stored, int& year, int& month, int& day);
// The date node's text: the short date of the stored day, or, for a day that is not on the
// calendar, the stored text itself (an empty one as "?"), so a damaged record still shows.
QString PlanDateText(const QString& stored);
// The stored text of a day.
QString StoredPlanDate(int year, int month, int day);

// One row of the planner tree as it is loaded.
struct PlannerNode {
    enum class Kind { Date, Plan, Folder, Entry };
    Kind kind = Kind::Entry;
    QString text;     // as the tree shows it
    QString fullText; // the whole title; "time subject" of a plan; the stored date
    int image = 0;
    qint32 number = 0; // planId of a plan or date node, nodeId of a checklist node
    QList<PlannerNode> children;
};

// Plans under one node per date (in date order), then the folders with their checklists,
// items and notes, three levels at most. Each of the two databases is walked once. A record
// is shown at most once, so records that name themselves or each other as parents, or share
// a number, can neither repeat nor grow the tree; records whose parent is not shown are left
// out. A database that cannot be opened gives nothing.
QList<PlannerNode> LoadPlannerTree();

// The image after a tap on an item's box: 3 for 2 or 4, 2 for 3, nullopt for any other.
std::optional<int> TickedImage(int image);
bool IsTickBox(int image);
// A checklist's box from its children's images: 2 when none is ticked or partly ticked, 3 when
// none is unticked or partly ticked, else 4; other images do not count.
int ParentState(const QList<int>& childImages);

// Stored changes to "QF_checklist"; each false when nothing could be written.
bool StoreNodeImage(qint32 nodeId, int image);
// The node and every node whose parent it is take image.
bool StoreTick(qint32 nodeId, int image);
// A new node numbered past every other; its nodeId, or 0 when it could not be written.
qint32 AddChecklistNode(qint32 parentId, const QString& title, int image);
bool RetitleChecklistNode(qint32 nodeId, const QString& title);
// The whole title of a node; nullopt when there is no such record.
std::optional<QString> ChecklistNodeTitle(qint32 nodeId);

// A plan as the plan dialog shows and stores it.
struct PlanFields {
    QString date; // year/month/day
    QString time;
    qint32 kind = 0;
    QString subject;
    QString note;
};
// The stored plan planId; nullopt when there is none.
std::optional<PlanFields> ReadPlan(qint32 planId);
enum class PlanWrite { Stored, Gone, Refused };
// plan as a new plan numbered past every other (planId < 0) or over the plan planId: Gone
// when that plan was deleted meanwhile, Refused when the store could not write it.
PlanWrite WritePlan(qint32 planId, const PlanFields& plan);

// One record to delete: a plan or a checklist node.
struct PlannerRecord {
    bool plan = false;
    qint32 number = 0;
    bool operator==(const PlannerRecord&) const = default;
};
bool DeletePlannerRecord(const PlannerRecord& record);
// Deletes the records in order and stops at the first that cannot be deleted; how many were.
qsizetype DeletePlannerRecords(
    const QList<PlannerRecord>& records,
    const std::function<bool(const PlannerRecord&)>& deleteOne = DeletePlannerRecord);
