#pragma once

#include "planner/PlannerTree.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextStream>
#include <optional>

// The planner tree without widgets: rows with their record, picture, title and children in
// order, loaded from the store and changed through it. The page mirrors it; the terminal
// prints it.
class PlannerModel {
public:
    using RowId = int; // 0: no row, the top of the tree

    struct Row {
        RowId parent = 0;
        PlannerNode::Kind kind = PlannerNode::Kind::Entry;
        QString text;     // as the tree shows it
        QString fullText; // the whole title; "time subject" of a plan; the stored date
        int image = 0;
        qint32 number = 0; // planId of a plan or date row, nodeId of a checklist row
        QList<RowId> children;
    };

    // The tree as the store holds it now (LoadPlannerTree); every row id before is gone.
    void load();
    void reset(const QList<PlannerNode>& tree);

    // The rows under parent (0: the top rows), in order.
    const QList<RowId>& children(RowId parent) const;
    // nullptr for no such row.
    const Row* row(RowId id) const;
    // 1 for a top row, 0 for none.
    int level(RowId id) const;
    bool isUnderDate(RowId id) const;

    // Each change is written to the store first; when the store refuses, the model keeps
    // what it showed.

    // A tap on an item's box: the item and its children take the other picture, its
    // checklist the state they give. The rows whose picture changed; none when nothing did.
    QList<RowId> toggleTick(RowId id);
    // The checklist parent's box from its children; parent when its picture changed.
    std::optional<RowId> updateParentState(RowId parent);

    // A new checklist node under the row parent (0: a folder at the top) that shows the
    // record parentNumber. nullopt when nothing could be written; 0 when it was written but
    // the tree was loaded anew, because parent no longer shows that record.
    std::optional<RowId> addNode(RowId parent, qint32 parentNumber, const QString& title,
                                 int image);
    // A checklist node's whole title; the row that shows it takes its first line. nullopt
    // when nothing could be written; else that row, 0 when none shows it.
    std::optional<RowId> retitle(qint32 nodeId, const QString& title);

    struct Removal {
        bool removed = false;  // the row and its subtree are gone from the store and the model
        bool stopped = false;  // the store stopped part way: the tree was loaded anew
        RowId dateRemoved = 0; // the date row that went with its last plan
        std::optional<RowId> parentChanged; // the checklist whose box changed
    };
    // Deletes the row with its subtree from the store and the model; a date row stays.
    Removal remove(RowId id);

private:
    RowId addRow(RowId parent, const PlannerNode& node);
    void dropRow(RowId id);

    QHash<RowId, Row> m_rows;
    QList<RowId> m_top;
    RowId m_next = 1;
};

// The tree as indented text: one line per row, a tab per level, "[x] " or "[ ] " before every
// box, whole titles with their line breaks and tabs turned into blanks, a plan as its time
// and subject with its kind. folder, when given, keeps only the folders of that title
// (ignoring case); false when there is none.
bool PrintPlannerTree(const PlannerModel& model, QTextStream& out,
                      const std::optional<QString>& folder = std::nullopt);
