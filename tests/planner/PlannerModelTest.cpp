/*
 * Exercises the planner's row model together with the records behind it, checking after a change
 * both what the rows show and what the store holds. Tests write records with packing(), then call
 * model.load(), since the model shows nothing of them until it has loaded. Rows are reached by
 * their text through find(), while addNode() and retitle() also take record numbers, so the two
 * kinds of number must not be mixed up. outline() turns the rows into lines of text, which lets
 * one comparison cover a whole tree.
 */
#include "PlannerFixture.h"

#include "planner/PlannerModel.h"

namespace {

using Kind = PlannerNode::Kind;
using RowId = PlannerModel::RowId;

class PlannerModelTest : public PlannerFixture {
protected:
    // Plans are given as number, date, time, kind and subject; nodes as number, parent's number,
    // image and title. Clothes starts fully ticked (image 3) with both its items ticked, and the
    // tick tests count on that.
    void packing() {
        plan(1, "2003/01/15", "12:00", 0, "Lunch");
        plan(2, "2003/01/15", "19:00", 1, "Flight home");
        plan(3, "2003/01/20", "9:00", 4, "Hotel");
        node(1, 0, 1, "Packing");
        node(2, 1, 3, "Clothes");
        node(3, 2, 3, "Shirts");
        node(4, 2, 3, "Socks");
        node(5, 1, 5, "Liquids\n100 ml at most");
    }
    // "text/image/number" of every row, two blanks per level.
    QStringList outline(RowId parent = 0, int depth = 0) const {
        QStringList lines;
        for (const RowId id : model.children(parent)) {
            const PlannerModel::Row& row = *model.row(id);
            // The parent link and the level are checked on the way down, so a call to outline()
            // also proves that children() and row() agree. Top rows are at level 1, hence depth +
            // 1.
            EXPECT_EQ(row.parent, parent);
            EXPECT_EQ(model.level(id), depth + 1);
            lines << QString(depth * 2, u' ') +
                         QStringLiteral("%1/%2/%3").arg(row.text).arg(row.image).arg(row.number);
            lines << outline(id, depth + 1);
        }
        return lines;
    }
    RowId find(const QString& text) const {
        // A std::function lets the lambda call itself. The search goes depth first and returns the
        // first match, so texts looked up here should be unique in the tree.
        const std::function<RowId(RowId)> search = [&](RowId parent) -> RowId {
            for (const RowId id : model.children(parent)) {
                if (model.row(id)->text == text)
                    return id;
                // Id 0 stands for the invisible root and never for a row, so it can double as "not
                // found" and end the test of this if.
                if (const RowId found = search(id))
                    return found;
            }
            return 0;
        };
        const RowId id = search(0);
        EXPECT_NE(id, 0) << text.toStdString();
        return id;
    }

    PlannerModel model;
};

TEST_F(PlannerModelTest, HoldsTheLoadedTreeInOrder) {
    packing();
    model.load();
    // A date row carries the number of its first plan: 1/20/2003 shows 3, the number of the hotel
    // plan. A plan's image is its kind plus 7, so kind 4 gives 11.
    EXPECT_EQ(outline(), (QStringList{
                             "1/15/2003/6/1",
                             "  12:00 Lunch/7/1",
                             "  19:00 Flight home/8/2",
                             "1/20/2003/6/3",
                             "  9:00 Hotel/11/3",
                             "Packing/1/1",
                             "  Clothes/3/2",
                             "    Shirts/3/3",
                             "    Socks/3/4",
                             "  Liquids/5/5",
                         }));
    EXPECT_TRUE(model.isUnderDate(find("9:00 Hotel")));
    EXPECT_FALSE(model.isUnderDate(find("Clothes")));
    EXPECT_EQ(model.row(find("Liquids"))->fullText, "Liquids\n100 ml at most");
    EXPECT_EQ(model.row(find("1/20/2003"))->kind, Kind::Date);
    // An id the model doesn't know gives null, level 0 and no children.
    EXPECT_EQ(model.row(12345), nullptr);
    EXPECT_EQ(model.level(12345), 0);
    EXPECT_TRUE(model.children(12345).isEmpty());
}

TEST_F(PlannerModelTest, ATickChangesTheItemItsChildrenAndItsChecklist) {
    packing();
    model.load();
    const RowId clothes = find("Clothes"), shirts = find("Shirts"), socks = find("Socks");
    // The returned list names the rows to redraw, the ticked one first. Socks goes from 3 to 2
    // while Shirts stays at 3, so Clothes becomes 4.
    EXPECT_EQ(model.toggleTick(socks), (QList<RowId>{socks, clothes}));
    EXPECT_EQ(model.row(socks)->image, 2);
    EXPECT_EQ(model.row(clothes)->image, 4); // partly ticked
    EXPECT_EQ(storedImage(4), 2);
    EXPECT_EQ(storedImage(2), 4);

    // A partly ticked checklist is ticked in full: 4 becomes 3, and the children follow it.
    EXPECT_EQ(model.toggleTick(clothes), (QList<RowId>{clothes, shirts, socks}));
    EXPECT_EQ(model.row(shirts)->image, 3);
    EXPECT_EQ(model.row(socks)->image, 3);
    EXPECT_EQ((QList<int>{storedImage(2), storedImage(3), storedImage(4)}), (QList<int>{3, 3, 3}));

    // Folders, notes and plans have no box; a record gone from the store changes nothing.
    for (const char* text : {"Packing", "Liquids", "12:00 Lunch", "1/15/2003"})
        EXPECT_TRUE(model.toggleTick(find(text)).isEmpty()) << text;
    {
        CChecklistDb db;
        ASSERT_TRUE(db.OpenOrCreate());
        db.nodeId = 3;
        ASSERT_TRUE(db.Delete());
    }
    EXPECT_TRUE(model.toggleTick(shirts).isEmpty());
    EXPECT_EQ(model.row(shirts)->image, 3);
}

TEST_F(PlannerModelTest, NewNodesGoUnderTheirRowOrReloadTheTree) {
    packing();
    model.load();
    const RowId clothes = find("Clothes");
    const std::optional<RowId> hats = model.addNode(clothes, 2, "Hats\nwarm ones", 2);
    // Both checks are needed, because an optional that holds 0 still counts as true; 0 means the
    // tree was loaded anew and there is no single new row to report.
    ASSERT_TRUE(hats && *hats != 0);
    EXPECT_EQ(model.row(*hats)->text, "Hats");
    EXPECT_EQ(model.row(*hats)->parent, clothes);
    // The new record gets the number after the highest one in use, here 5 + 1.
    EXPECT_EQ(model.row(*hats)->number, 6);
    EXPECT_EQ(model.children(clothes).last(), *hats);
    EXPECT_EQ(model.row(clothes)->image, 4); // an open item: the checklist is partly ticked
    EXPECT_EQ(storedImage(2), 4);

    const std::optional<RowId> folder = model.addNode(0, 0, "Documents", 1);
    ASSERT_TRUE(folder && *folder != 0);
    EXPECT_EQ(model.row(*folder)->kind, Kind::Folder);
    EXPECT_EQ(model.children(0).last(), *folder);

    // Written under record 1 while the row given shows a plan: the tree is loaded anew.
    EXPECT_EQ(model.addNode(find("12:00 Lunch"), 1, "Adapter", 5), 0);
    // Rows are looked up again by text here, as ids taken before a reload may no longer fit.
    EXPECT_EQ(model.row(find("Adapter"))->parent, find("Packing"));
}

TEST_F(PlannerModelTest, ARetitledNodeShowsItsFirstLine) {
    packing();
    model.load();
    const RowId socks = find("Socks");
    // The first argument is the record number, the result the row that shows it. An unknown number
    // gives nullopt.
    EXPECT_EQ(model.retitle(4, "Wool socks\nthree pairs"), socks);
    EXPECT_EQ(model.row(socks)->text, "Wool socks");
    EXPECT_EQ(model.row(socks)->fullText, "Wool socks\nthree pairs");
    EXPECT_EQ(ChecklistNodeTitle(4), "Wool socks\nthree pairs");
    EXPECT_EQ(model.retitle(77, "x"), std::nullopt);
}

TEST_F(PlannerModelTest, RemovingTakesTheSubtreeAndALastPlansDate) {
    packing();
    model.load();
    PlannerModel::Removal removal = model.remove(find("1/15/2003"));
    EXPECT_FALSE(removal.removed); // a date row goes only with its last plan
    EXPECT_FALSE(removal.stopped);

    removal = model.remove(find("12:00 Lunch"));
    EXPECT_TRUE(removal.removed);
    // Flight home is still planned for that day, so the date row stays and 0 is reported.
    EXPECT_EQ(removal.dateRemoved, 0);
    // The id has to be taken before the removal, since afterwards find() would fail on the missing
    // row.
    const RowId date = find("1/20/2003");
    removal = model.remove(find("9:00 Hotel"));
    EXPECT_EQ(removal.dateRemoved, date);
    EXPECT_EQ(model.row(date), nullptr);
    EXPECT_EQ(storedPlans(), (QList<qint32>{2}));

    // Socks is unticked first so that Clothes is at 4. Once Socks is removed, only the ticked
    // Shirts is left and Clothes returns to 3.
    ASSERT_EQ(model.toggleTick(find("Socks")).size(), 2);
    const RowId clothes = find("Clothes");
    removal = model.remove(find("Socks"));
    EXPECT_EQ(removal.parentChanged, clothes); // only ticked items are left
    EXPECT_EQ(model.row(clothes)->image, 3);

    removal = model.remove(find("Packing"));
    EXPECT_TRUE(removal.removed);
    EXPECT_TRUE(storedNodes().isEmpty());
    EXPECT_EQ(outline(), (QStringList{"1/15/2003/6/1", "  19:00 Flight home/8/2"}));
}

TEST_F(PlannerModelTest, ARemovalTheStoreStopsLoadsWhatIsLeft) {
    packing();
    model.load();
    const RowId clothes = find("Clothes");
    {
        CChecklistDb db; // gone behind the page's back: deleting it fails
        ASSERT_TRUE(db.OpenOrCreate());
        db.nodeId = 3;
        ASSERT_TRUE(db.Delete());
    }
    const PlannerModel::Removal removal = model.remove(clothes);
    EXPECT_TRUE(removal.stopped);
    EXPECT_FALSE(removal.removed);
    // The first five lines are the dates and plans, which mid(5) skips. Socks is still there,
    // because the removal stopped at the missing Shirts record before reaching it or Clothes; the
    // reload then drops the stale Shirts row.
    EXPECT_EQ(outline().mid(5),
              (QStringList{"Packing/1/1", "  Clothes/3/2", "    Socks/3/4", "  Liquids/5/5"}));
}

} // namespace
