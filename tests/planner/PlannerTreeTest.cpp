/*
 * Checks the functions beneath the planner page, from shortening a title to reading, changing and
 * deleting stored records, and the terminal command that prints the tree. LoadPlannerTree() builds
 * nested nodes from the stored records: plans grouped under dates come first, then folders with
 * their checklists and notes. Most tests write records through the fixture, call one function and
 * compare the result as an outline or by reading the store back. The tests for text shortening and
 * tick rules need no store and therefore run without the fixture.
 */
#include "PlannerFixture.h"

#include "planner/ChecklistCommand.h"
#include "planner/PlannerTree.h"

namespace {

using Kind = PlannerNode::Kind;
using PlannerTreeTest = PlannerFixture;

// The tree as "text/image/number" lines indented by level, so whole trees compare at once.
QStringList outline(const QList<PlannerNode>& nodes, int depth = 0) {
    QStringList lines;
    for (const PlannerNode& n : nodes) {
        lines << QString(depth * 2, u' ') +
                     QStringLiteral("%1/%2/%3").arg(n.text).arg(n.image).arg(n.number);
        lines << outline(n.children, depth + 1);
    }
    return lines;
}

// Counts the nodes of this list and all their descendants, so nodes lost or repeated at any depth
// change the total.
qsizetype countNodes(const QList<PlannerNode>& nodes) {
    qsizetype count = nodes.size();
    for (const PlannerNode& n : nodes)
        count += countNodes(n.children);
    return count;
}

// The limit is counted in UTF-16 units, but a surrogate pair is never split. Nineteen x and a pair
// make 21 units, and a cut at 20 would leave half a character, so only the 19 x are shown. With 18
// x the pair ends exactly at 20 and stays.
TEST(PlannerTextTest, FirstLineIsCutAtTheLineEndOrTwentyCharacters) {
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\x92"); // one character, two units
    const struct {
        QString title;
        QString shown;
    } cases[] = {
        {"Packing", "Packing"},
        {"Clothes\nshirts and tops", "Clothes"},
        {"Toiletries\r\nrazor", "Toiletries"},
        {"12345678901234567890123", "12345678901234567890"},
        {"", ""},
        {"\nsecond line", ""},
        {"tab\tinside", "tab\tinside"},
        {QString(19, u'x') + pair, QString(19, u'x')},
        {QString(18, u'x') + pair + "y", QString(18, u'x') + pair},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstLineText(c.title), c.shown) << c.title.toStdString();
}

// A text that isn't a real day, such as February 29 in 2003, is shown as stored, so the user still
// sees what the record holds. Only an empty date becomes "?".
TEST_F(PlannerTreeTest, DateNodesShowTheShortDateOrTheStoredTextOfAnImpossibleDay) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2003/01/15", "1/15/2003"},  {"2024/02/29", "2/29/2024"}, {"2003/02/29", "2003/02/29"},
        {"2003/13/01", "2003/13/01"}, {"garbage", "garbage"},      {"", "?"},
        {"0/0/0", "0/0/0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanDateText(c.stored), c.shown) << c.stored;
    int y = 0, m = 0, d = 0;
    // Parsing takes single digits and ignores what follows the day. Writing pads month and day to
    // two digits, which makes stored dates sort as text in calendar order.
    ParsePlanDate("2003/1/5x", y, m, d);
    EXPECT_EQ((QList<int>{y, m, d}), (QList<int>{2003, 1, 5}));
    EXPECT_EQ(StoredPlanDate(2003, 1, 5), "2003/01/05");
}

// Each date node takes the number of its first plan, so 1/15/2003 shows 2 although record 1 was
// written earlier. Images are kind plus 7 for the known kinds, while kinds 5 and 42 both end at
// 12. An empty time leaves no blank before the subject, whereas blanks that belong to the subject
// are kept.
TEST_F(PlannerTreeTest, PlansGroupUnderOneNodePerDateInDateOrder) {
    plan(1, "2003/02/01", "9:00", 1, "  to Rome");
    plan(2, "2003/01/15", "12:00", 0, "");
    plan(3, "2003/01/15", "19:30", 4, "Check in\nroom 12");
    plan(4, "2003/01/16", "", 42, "odd kind");
    plan(5, "2003/02/30", "8:00", 5, "impossible day");
    EXPECT_EQ(outline(LoadPlannerTree()), (QStringList{
                                              "1/15/2003/6/2",
                                              "  12:00 /7/2",
                                              "  19:30 Check in/11/3",
                                              "1/16/2003/6/4",
                                              "  odd kind/12/4",
                                              "2/1/2003/6/1",
                                              "  9:00   to Rome/8/1",
                                              "2003/02/30/6/5",
                                              "  8:00 impossible day/12/5",
                                          }));
}

// Records 6 and 9 hang below third-level nodes and are left out of the tree. Documents is stored
// with image 9 but shown with 1, as a top-level node is shown as a folder whatever its record
// says.
TEST_F(PlannerTreeTest, FoldersHoldChecklistsItemsAndNotesThreeLevelsDeep) {
    node(1, 0, 1, "Packing");
    node(2, 1, 2, "Clothes");
    node(3, 2, 3, "Shirts");
    node(4, 2, 2, "Socks");
    node(5, 1, 5, "Liquids\n100 ml at most");
    node(6, 3, 2, "fourth level");
    node(7, 0, 9, "Documents");
    node(8, 7, 2, "Passport");
    node(9, 4, 2, "under Socks");
    EXPECT_EQ(outline(LoadPlannerTree()), (QStringList{
                                              "Packing/1/1",
                                              "  Clothes/2/2",
                                              "    Shirts/3/3",
                                              "    Socks/2/4",
                                              "  Liquids/5/5",
                                              "Documents/1/7",
                                              "  Passport/2/8",
                                          }));
}

// The tree is built from parent 0 downwards, so records that only point at each other are never
// reached. The second record numbered 2 names 2 as its parent and appears once under List; the
// depth limit keeps it from holding itself again. Children of number 0 must not be looked up,
// because that would find every top-level folder once more.
TEST_F(PlannerTreeTest, OrphansCyclesAndRepeatedNumbersNeitherHangNorRepeat) {
    node(1, 0, 1, "Folder");
    node(2, 1, 2, "List");
    node(3, 99, 2, "orphan"); // its parent does not exist
    node(4, 5, 2, "cycle a"); // 4 and 5 name each other
    node(5, 4, 2, "cycle b");
    node(6, 6, 2, "own parent");  // names itself
    node(2, 2, 2, "same number"); // shares 2 and names it as parent
    node(7, 2, 2, "item");
    node(0, 0, 1, "numbered 0"); // a folder of number 0 holds no children of its own
    const QList<PlannerNode> tree = LoadPlannerTree();
    EXPECT_EQ(outline(tree), (QStringList{
                                 "Folder/1/1",
                                 "  List/2/2",
                                 "    same number/2/2",
                                 "    item/2/7",
                                 "numbered 0/1/0",
                             }));
}

TEST_F(PlannerTreeTest, SixHundredFoldersWithSixHundredSecondLevelNodesLoadWhole) {
    {
        // The inner block ends the life of this handle before the tree is loaded.
        CChecklistDb db;
        ASSERT_TRUE(db.OpenOrCreate());
        qint32 id = 1;
        for (int f = 0; f < 600; ++f) {
            const qint32 folder = id++;
            // The handle keeps its fields between writes, so each step sets only what changes; the
            // item below reuses image 2 from its list.
            db.nodeId = folder, db.parentId = 0, db.image = 1, db.title = QString::number(f);
            ASSERT_TRUE(db.WriteNew());
            db.nodeId = id++, db.parentId = folder, db.image = 2, db.title = "list";
            ASSERT_TRUE(db.WriteNew());
            // The order matters: parentId must take the list's number before nodeId moves on to
            // the item's.
            db.parentId = db.nodeId, db.nodeId = id++, db.title = "item";
            ASSERT_TRUE(db.WriteNew());
        }
    }
    const QList<PlannerNode> tree = LoadPlannerTree();
    ASSERT_EQ(tree.size(), 600);
    EXPECT_EQ(countNodes(tree), 1800);
    EXPECT_EQ(tree.last().text, "599");
    ASSERT_EQ(tree.last().children.size(), 1);
    ASSERT_EQ(tree.last().children[0].children.size(), 1);
    // Each round uses three numbers, so the last folder is 1798, its list 1799 and its item 1800.
    EXPECT_EQ(tree.last().children[0].children[0].number, 1800);
}

// Image 2 is an empty box, 3 a ticked one and 4 a partly ticked one. A tick turns 2 and 4 into 3,
// and 3 back into 2; other images have no box and give nullopt.
TEST(PlannerTickTest, TicksAndParentStatesFollowTheBoxRules) {
    EXPECT_EQ(TickedImage(2), 3);
    EXPECT_EQ(TickedImage(4), 3);
    EXPECT_EQ(TickedImage(3), 2);
    for (int image : {0, 1, 5, 6, 7, 12, 16, -1, 99})
        EXPECT_EQ(TickedImage(image), std::nullopt) << image;
    // Children without a box don't count: {3, 5} gives 3 because the one box is ticked. With no
    // boxes at all the state is 2, and a single partly ticked child is enough for 4.
    const struct {
        QList<int> children;
        int state;
    } cases[] = {
        {{}, 2},         {{2, 2}, 2},  {{3, 2}, 4}, {{3, 3}, 3}, {{4}, 4},          {{3, 5}, 3},
        {{2, 5, 12}, 2}, {{5, 12}, 2}, {{3, 4}, 4}, {{2, 4}, 4}, {{3, 3, 3, 2}, 4}, {{1, 3}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParentState(c.children), c.state) << QStringList([&] {
                                                           QStringList s;
                                                           for (int i : c.children)
                                                               s << QString::number(i);
                                                           return s;
                                                       }())
                                                           .join(',')
                                                           .toStdString();
}

TEST_F(PlannerTreeTest, StoredChangesReachTheRightRecords) {
    node(1, 0, 1, "Folder");
    node(2, 1, 2, "List");
    node(3, 2, 2, "a");
    node(4, 2, 5, "note");
    node(5, 1, 2, "other list");
    node(6, 3, 2, "grandchild");
    node(7, 2, 2, "written last");
    ASSERT_TRUE(StoreTick(2, 3));
    // The tick reaches record 2 and its direct children, wherever they stand in the store and
    // whatever image they had: note 4 goes from 5 to 3. Grandchild 6 and the other list stay at 2.
    EXPECT_EQ((QList<int>{storedImage(2), storedImage(3), storedImage(4), storedImage(5),
                          storedImage(6), storedImage(7)}),
              (QList<int>{3, 3, 3, 2, 2, 3}));
    EXPECT_FALSE(StoreTick(77, 3));
    // The new number is returned, one past the highest in use (7).
    EXPECT_EQ(AddChecklistNode(2, "b\nmore", 2), 8);
    EXPECT_EQ(ChecklistNodeTitle(8), "b\nmore");
    ASSERT_TRUE(RetitleChecklistNode(8, "c"));
    EXPECT_EQ(ChecklistNodeTitle(8), "c");
    EXPECT_EQ(ChecklistNodeTitle(77), std::nullopt);
    EXPECT_FALSE(RetitleChecklistNode(77, "x"));
    EXPECT_FALSE(StoreNodeImage(77, 3));
}

TEST_F(PlannerTreeTest, DeletingStopsAtTheFirstRecordThatCannotGo) {
    node(1, 0, 1, "Folder");
    node(2, 1, 2, "List");
    node(3, 2, 2, "a");
    plan(1, "2003/01/15", "12:00", 0, "lunch");
    // The flag tells plans (true) from checklist nodes (false), since both number their records
    // separately: plan 1 and node 1 are different records.
    const QList<PlannerRecord> records = {{false, 3}, {false, 2}, {true, 1}, {false, 1}};
    int calls = 0;
    // For record 2 the callback fails before anything is deleted. One record is done after two
    // calls, and plan 1 and node 1 behind it are never tried.
    const qsizetype done = DeletePlannerRecords(records, [&](const PlannerRecord& r) {
        ++calls;
        return r.number != 2 && DeletePlannerRecord(r);
    });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(storedNodes(), (QList<qint32>{1, 2}));
    EXPECT_EQ(DeletePlannerRecords({{true, 1}, {true, 1}}), 1); // gone already: a failure
    EXPECT_TRUE(storedPlans().isEmpty());
}

TEST_F(PlannerTreeTest, PlansAreReadWrittenAndFoundGone) {
    plan(4, "2003/01/15", "12:00", 2, "Lunch", "at noon");
    std::optional<PlanFields> read = ReadPlan(4);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->date, "2003/01/15");
    EXPECT_EQ(read->time, "12:00");
    EXPECT_EQ(read->kind, 2);
    EXPECT_EQ(read->subject, "Lunch");
    EXPECT_EQ(read->note, "at noon");
    EXPECT_FALSE(ReadPlan(5).has_value());

    // Number -1 asks for a new record, which gets 5 because 4 is the highest.
    EXPECT_EQ(WritePlan(-1, {"2003/02/01", "9:00", 1, "Flight", ""}), PlanWrite::Stored);
    EXPECT_EQ(storedPlans(), (QList<qint32>{4, 5})); // numbered past every other
    read->subject = "Late lunch";
    EXPECT_EQ(WritePlan(4, *read), PlanWrite::Stored);
    EXPECT_EQ(ReadPlan(4)->subject, "Late lunch");
    // Writing to a number that no longer exists reports Gone and must not create a record, as the
    // unchanged list of plans below shows.
    EXPECT_EQ(WritePlan(9, *read), PlanWrite::Gone);
    EXPECT_EQ(storedPlans(), (QList<qint32>{4, 5}));
}

TEST_F(PlannerTreeTest, TheTerminalPrintsTheTreeAsIndentedText) {
    plan(1, "2003/01/15", "12:00", 0, "Lunch\twith Ann");
    node(1, 0, 1, "Packing");
    node(2, 1, 4, "Clothes");
    node(3, 2, 3, "Shirts");
    node(4, 2, 2, "Socks");
    node(5, 1, 5, "Liquids\n100 ml");
    node(6, 0, 1, "Documents");
    node(7, 6, 2, "Passport");
    // The streams live only for the call, so all text is in the strings when it returns. They
    // append, which is why the strings are cleared between runs.
    const auto run = [](const QStringList& args, QString& out, QString& err) {
        QTextStream o(&out), e(&err);
        return runChecklistCommand(args, o, e);
    };
    QString out, err;
    EXPECT_EQ(run({"checklist"}, out, err), 0);
    // Depth is shown by tabs, so tabs and line ends inside a title become blanks and each node
    // keeps to one line. Only image 3 prints [x]; the partly ticked Clothes prints an empty box.
    EXPECT_EQ(out, "1/15/2003\n"
                   "\t12:00 Lunch with Ann (Dinner)\n"
                   "Packing\n"
                   "\t[ ] Clothes\n"
                   "\t\t[x] Shirts\n"
                   "\t\t[ ] Socks\n"
                   "\tLiquids 100 ml\n"
                   "Documents\n"
                   "\t[ ] Passport\n");
    EXPECT_TRUE(err.isEmpty());
    out.clear();
    // The folder name is matched without regard to case, and only that folder's subtree is
    // printed.
    EXPECT_EQ(run({"checklist", "--folder", "documents"}, out, err), 0);
    EXPECT_EQ(out, "Documents\n\t[ ] Passport\n");
    out.clear();
    const QList<QStringList> bad = {
        {"checklist", "--folder", "Nowhere"}, {"checklist", "--folder"}, {"checklist", "extra"}};
    for (const QStringList& args : bad) {
        err.clear();
        EXPECT_EQ(run(args, out, err), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(err.startsWith("roamwise: ")) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1);
    }
    // out isn't cleared inside the loop, so this one check covers all the refused calls: mistakes
    // go to err alone.
    EXPECT_TRUE(out.isEmpty());
    // nullopt means the words are not for this command, which differs from an exit code of 0 or 2.
    EXPECT_EQ(run({"clocks"}, out, err), std::nullopt);

    // The one reading of options: a value after a space or "=", the one wording for mistakes.
    for (const QStringList& args : {QStringList{"checklist", "--folder", "Packing"},
                                    QStringList{"checklist", "--folder=Packing"}}) {
        out.clear();
        err.clear();
        EXPECT_EQ(run(args, out, err), 0) << args.join(' ').toStdString();
        EXPECT_EQ(out, "Packing\n\t[ ] Clothes\n\t\t[x] Shirts\n\t\t[ ] Socks\n\tLiquids 100 ml\n");
        EXPECT_TRUE(err.isEmpty());
    }
    const struct {
        QStringList args;
        const char* line;
    } refused[] = {
        {{"checklist", "--all"},
         "roamwise: unknown option \"--all\" (put \"--\" before an argument that begins with "
         "\"-\"); see --help.\n"},
        {{"checklist", "--folder"},
         "roamwise: --folder needs a value (--folder NAME); see --help.\n"},
        {{"checklist", "--folder=Packing", "--folder", "Documents"},
         "roamwise: --folder is given twice; see --help.\n"},
    };
    out.clear();
    for (const auto& c : refused) {
        err.clear();
        EXPECT_EQ(run(c.args, out, err), 2) << c.args.join(' ').toStdString();
        EXPECT_EQ(err, QString::fromUtf8(c.line));
    }
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
