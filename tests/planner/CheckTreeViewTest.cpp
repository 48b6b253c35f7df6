/*
 * Drives the planner's tree page with mouse, key and command input and compares the rows it shows
 * with the records in the store. A test first writes its records with node(), plan() or packing()
 * and then calls open(), because the page loads them there. Menus, message boxes and the plan
 * dialog are answered from ui, so their answers are queued before the action that opens them. The
 * note dialog instead stays open while the test continues, and write() fills and closes it.
 */
#include "PlannerFixture.h"

#include "planner/ui/CheckTreeView.h"
#include "planner/ui/PlanDlg.h"
#include "platform/NoteDlg.h"
#include "resources/Commands.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Kind = PlannerNode::Kind;
const QStringList kNoItemMenu = {"Add Folder", "Add Plan"};

class CheckTreeViewTest : public PlannerFixture {
protected:
    // The note buffer outlives a single test, so it is emptied at both ends to keep text from one
    // test out of the next.
    void SetUp() override {
        PlannerFixture::SetUp();
        noteEdit().NoteBuffer.clear();
    }
    void TearDown() override {
        // The page is destroyed while the store still exists; left to the member's destructor, it
        // would outlive the store and data root torn down below.
        page.reset();
        noteEdit().NoteBuffer.clear();
        PlannerFixture::TearDown();
    }

    // The page is 248 pixels high; taller where a test needs empty space below the rows.
    void open(int height = 248) {
        page = std::make_unique<CCheckTreeView>();
        page->resize(240, height);
        page->show();
        page->OnInitialUpdate();
        // Taps are aimed at positions taken from the laid out rows, so the window has to be on
        // screen before a test asks for them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    CPlannerTreeWidget* tree() { return page->tree(); }
    QWidget* viewport() { return tree()->viewport(); }

    // Searches every level, including closed branches. The text must be unique: none or several
    // matches fail the test, and none gives a null item.
    QTreeWidgetItem* find(const QString& text) {
        const auto items = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.value(0);
    }
    // Scrolling comes first because it changes the viewport coordinates; a point taken earlier
    // would miss its row. Eight pixels right of the icon lies on the label, where a tap selects
    // without ticking.
    QPoint labelPoint(QTreeWidgetItem* item) {
        tree()->scrollToItem(item);
        const QRect icon = tree()->iconRect(item);
        return QPoint(icon.right() + 8, icon.center().y());
    }
    QPoint iconPoint(QTreeWidgetItem* item) {
        tree()->scrollToItem(item);
        return tree()->iconRect(item).center();
    }
    void tap(const QPoint& point) {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    void tapLabel(const QString& text) { tap(labelPoint(find(text))); }
    void tapIcon(const QString& text) { tap(iconPoint(find(text))); }
    void doubleTap(const QString& text) {
        const QPoint point = labelPoint(find(text));
        tap(point);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    // Holds the pen on the item until its menu has opened (answered with command).
    void hold(const QString& text, int command = 0) {
        // The answer is queued before the press, since the menu opens while the pen is still down.
        // The default 0 picks no command.
        ui.answerMenu(command);
        // The list of menus grows through the whole test, so the wait is for one more than before,
        // not for a first one.
        const qsizetype before = ui.menus().size();
        const QPoint point = labelPoint(find(text));
        QTest::mousePress(viewport(), Qt::LeftButton, {}, point);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.menus().size() > before; }, 5000));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    void key(int k) {
        QTest::keyClick(tree(), Qt::Key(k));
        QCoreApplication::processEvents();
    }
    // Types into the open note dialog and closes it.
    void write(const QString& text, bool replace = false) {
        CNoteDlg* dialog = page->noteDialog();
        // An assertion leaves only this helper, not the calling test.
        ASSERT_NE(dialog, nullptr);
        // The page is disabled as long as the dialog is open and must be usable again once it
        // closes.
        EXPECT_FALSE(page->isEnabled());
        if (replace) {
            // Without replace the text is inserted into what the editor already holds. An empty
            // text without replace closes the dialog untouched, which the tests use for "nothing
            // changed".
            QTest::keyClick(dialog->editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(dialog->editor(), Qt::Key_Delete);
        }
        if (!text.isEmpty())
            dialog->editor()->insertPlainText(text);
        // Escape keeps the text here: the tests find it in the tree and store afterwards.
        QTest::keyClick(dialog->editor(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->noteDialog(), nullptr);
        EXPECT_TRUE(page->isEnabled());
    }
    // Lists the tree depth first as text/image, indented by two spaces a level, with a plus after
    // an open row that has children. Children of closed rows are listed too, so "Clothes/2"
    // without a plus can still be followed by "Shirts/2".
    QStringList shown(QTreeWidgetItem* parent = nullptr, int depth = 0) {
        QStringList lines;
        const int count = parent ? parent->childCount() : tree()->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem* item = parent ? parent->child(i) : tree()->topLevelItem(i);
            lines << QString(depth * 2, u' ') +
                         QStringLiteral("%1/%2%3")
                             .arg(item->text(0))
                             .arg(CCheckTreeView::imageOf(item))
                             .arg(item->childCount() && item->isExpanded() ? "+" : "");
            lines << shown(item, depth + 1);
        }
        return lines;
    }
    int image(const QString& text) { return CCheckTreeView::imageOf(find(text)); }

    // Call it before open(). Node arguments are number, parent (0 for the top level), image and
    // title. Images seen in these tests are 1 folder, 2 unticked, 3 ticked, 4 partly ticked, 5
    // note and 6 date row; a plan shows its kind plus 7, so kind 4 gives 11.
    void packing() {
        plan(1, "2003/01/15", "12:00", 0, "Lunch");
        plan(2, "2003/01/15", "19:00", 1, "Flight home");
        plan(3, "2003/01/20", "9:00", 4, "Hotel");
        node(1, 0, 1, "Packing");
        node(2, 1, 2, "Clothes");
        node(3, 2, 2, "Shirts");
        node(4, 2, 2, "Socks");
        node(5, 1, 2, "Toiletries");
        node(6, 5, 5, "Liquids\n100 ml at most");
        node(7, 1, 5, "Plugs");
    }

    std::unique_ptr<CCheckTreeView> page;
};

TEST_F(CheckTreeViewTest, LoadsPlansByDateThenFoldersWithDatesAndFoldersOpen) {
    packing();
    open();
    EXPECT_EQ(shown(), (QStringList{
                           "1/15/2003/6+",
                           "  12:00 Lunch/7",
                           "  19:00 Flight home/8",
                           "1/20/2003/6+",
                           "  9:00 Hotel/11",
                           "Packing/1+",
                           "  Clothes/2",
                           "    Shirts/2",
                           "    Socks/2",
                           "  Toiletries/2",
                           "    Liquids/5",
                           "  Plugs/5",
                       }));
    EXPECT_EQ(page->currentItem(), nullptr);
    // A date row carries the number of a plan below it, here plan 1, which is what a double tap on
    // the date opens.
    EXPECT_EQ(CCheckTreeView::numberOf(find("1/15/2003")), 1);

    // The expand button opens a checklist; a short tap on a label holds no menu.
    QTreeWidgetItem* clothes = find("Clothes");
    const QRect row = tree()->visualItemRect(clothes);
    // Half an indentation left of the row's rectangle is where the tree draws the expand button.
    tap(QPoint(row.left() - tree()->indentation() / 2, row.center().y()));
    EXPECT_TRUE(clothes->isExpanded());
    EXPECT_EQ(page->currentItem(), clothes);
    QTest::mousePress(viewport(), Qt::LeftButton, {}, labelPoint(find("Plugs")));
    // The press starts the hold timer and the release has to stop it; otherwise the menu would
    // still open after a short tap.
    EXPECT_TRUE(page->holdTimerRunning());
    QTest::mouseRelease(viewport(), Qt::LeftButton, {}, labelPoint(find("Plugs")));
    EXPECT_FALSE(page->holdTimerRunning());
    ASSERT_NE(page->noteDialog(), nullptr); // a tap on a note opens it
    write("");
    EXPECT_TRUE(ui.menus().isEmpty());
}

TEST_F(CheckTreeViewTest, TickingBoxesMovesTheChecklistThroughItsStates) {
    packing();
    node(8, 2, 5, "a note");
    open(600);
    tree()->expandAll();
    // Each step starts from the state the one before left, so their order matters. One ticked item
    // of two gives the list 4, both give 3 and none gives 2. Tapping the list itself ticks
    // everything below it, or clears everything if it was fully ticked.
    const struct {
        const char* tap;
        int shirts, socks, clothes;
    } steps[] = {
        {"Shirts", 3, 2, 4},  {"Socks", 3, 3, 3},   {"Shirts", 2, 3, 4},
        {"Socks", 2, 2, 2},   {"Clothes", 3, 3, 3}, // every child takes the tick, the note too
        {"Clothes", 2, 2, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tap);
        tapIcon(s.tap);
        EXPECT_EQ((QList<int>{image("Shirts"), image("Socks"), image("Clothes")}),
                  (QList<int>{s.shirts, s.socks, s.clothes}));
        // The store must agree after every tap, for the parent as well as the tapped item, not
        // just when the page closes.
        EXPECT_EQ((QList<int>{storedImage(3), storedImage(4), storedImage(2)}),
                  (QList<int>{s.shirts, s.socks, s.clothes}));
    }
    // The note did not count while it had image 5: Clothes became 3 with only the two items
    // ticked. Ticking and clearing the whole list then turned its image into 3 and 2.
    EXPECT_EQ(image("a note"), 2);
    EXPECT_EQ(storedImage(8), 2);

    // Leaves Shirts ticked, so that a stray toggle by one of the next taps would be seen.
    tapIcon("Shirts");
    ASSERT_EQ(image("Shirts"), 3);
    tap(QPoint(200, viewport()->height() - 4)); // empty space
    EXPECT_EQ(image("Shirts"), 3);
    tapIcon("Packing"); // a folder has no box
    tapLabel("Shirts"); // nor does the label
    EXPECT_EQ(image("Packing"), 1);
    EXPECT_EQ(image("Shirts"), 3);
    EXPECT_EQ(storedImage(1), 1);
}

TEST_F(CheckTreeViewTest, TheContextMenuOffersWhatFitsTheItem) {
    packing();
    open(600);
    tree()->expandAll();
    const QStringList full = {"Add Plan", "Add Checklist",   "Add Note",
                              "",         "Modify (Detail)", "Delete"};
    const struct {
        const char* item;
        QStringList menu;
    } cases[] = {
        {"Packing", QStringList{"Add Folder"} + full},
        {"1/15/2003", {"Add Folder", "Add Plan"}},
        {"12:00 Lunch", {"Add Plan", "", "Modify (Detail)", "Delete"}},
        {"Clothes", full},
        {"Shirts", {"Add Plan", "", "Modify (Detail)", "Delete"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        hold(c.item);
        EXPECT_EQ(ui.menus().last(), c.menu);
    }
    // The toolbar button opens it at its own place, right clicks open it at once.
    page->OnCommand(cmd::PlannerMenu);
    EXPECT_EQ(ui.menuPoints().last(), viewport()->mapToGlobal(QPoint(60, 200)));
    // Socks is an item inside a checklist, as Shirts is, so it is offered the same menu.
    const QPoint at = labelPoint(find("Socks"));
    QTest::mousePress(viewport(), Qt::RightButton, {}, at);
    EXPECT_EQ(ui.menus().last(), cases[4].menu);
    EXPECT_EQ(ui.menuPoints().last(), viewport()->mapToGlobal(at));
    QTest::mousePress(viewport(), Qt::RightButton, {}, QPoint(100, viewport()->height() - 3));
    EXPECT_EQ(ui.menus().last(), kNoItemMenu);
    EXPECT_FALSE(page->holdTimerRunning());
    // From the keyboard, for the selected row.
    tree()->setCurrentItem(find("Clothes"));
    QTest::keyClick(tree(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(ui.menus().last(), full);
    // Five holds, the toolbar button, two right clicks and one key press make nine: no action
    // opened a second menu.
    EXPECT_EQ(ui.menus().size(), 9);
}

TEST_F(CheckTreeViewTest, TitlesAreWrittenInTheNoteDialogAndStoredWhole) {
    open();
    page->OnCommand(cmd::PlannerMenu);
    EXPECT_EQ(ui.menus().last(), kNoItemMenu);
    // Commands are sent without a menu: 10 adds a folder, 11 a checklist or an item in one, 12 a
    // note, 13 modifies the selected entry and 14 deletes it.
    page->OnCommand(10);
    write("Beach trip\nin August");
    // The row shows only the first line of the title.
    EXPECT_EQ(shown(), QStringList{"Beach trip/1"});
    // The new entry becomes the current one, so the next command adds below it without a tap.
    EXPECT_EQ(CCheckTreeView::numberOf(page->currentItem()), 1);
    page->OnCommand(11);
    write("Swimwear and a long title");
    page->OnCommand(11); // under the checklist: an item
    write("Goggles");
    page->OnCommand(12);
    EXPECT_EQ(page->noteDialog()->editor()->toPlainText(), "");
    write(""); // closed untouched: nothing added
    tapLabel("Beach trip");
    page->OnCommand(12);
    write("Sun cream");
    // Rows are cut to 20 characters. For the swimwear title the twentieth is the space after
    // "long", so the row's text ends in that space.
    EXPECT_EQ(shown(), (QStringList{"Beach trip/1+", "  Swimwear and a long /2+", "    Goggles/2",
                                    "  Sun cream/5"}));
    // The note closed untouched used up no number, so Sun cream gets 4.
    EXPECT_EQ(storedNodes(), (QList<qint32>{1, 2, 3, 4}));

    // Modify shows the whole title; a changed one is stored whole and shown cut.
    tapLabel("Beach trip");
    page->OnCommand(13);
    EXPECT_EQ(page->noteDialog()->editor()->toPlainText(), "Beach trip\nin August");
    write("Seaside\nAugust", true);
    EXPECT_EQ(find("Seaside")->text(0), "Seaside");
    // The store is asked directly, since the row alone could not show that the second line was
    // kept.
    EXPECT_EQ(ChecklistNodeTitle(1), "Seaside\nAugust");
    key(Qt::Key_F2);
    write(""); // unchanged
    EXPECT_EQ(ChecklistNodeTitle(1), "Seaside\nAugust");
    // A tap on a note opens it; a hold on it opens the menu instead.
    tapLabel("Sun cream");
    ASSERT_NE(page->noteDialog(), nullptr);
    EXPECT_EQ(page->noteDialog()->editor()->toPlainText(), "Sun cream");
    write("");
    hold("Sun cream");
    // The release that ends a hold must not count as a tap, or the note would open behind the
    // menu.
    EXPECT_EQ(page->noteDialog(), nullptr);
}

TEST_F(CheckTreeViewTest, WhileATitleIsWrittenThePageCommandsWait) {
    node(1, 0, 1, "Folder");
    open();
    tapLabel("Folder");
    page->OnCommand(11);
    // If the menu did open, this answer would choose deletion, and the missing menu or message box
    // would no longer be missing.
    ui.answerMenu(14);
    // Both commands are reported as handled yet do nothing. They are not carried out later either:
    // after the dialog closes, the folder is still there with the new item in it.
    EXPECT_TRUE(page->OnCommand(cmd::PlannerMenu));
    EXPECT_TRUE(page->OnCommand(14));
    EXPECT_TRUE(ui.menus().isEmpty());
    EXPECT_TRUE(ui.boxes().isEmpty());
    write("Shoes");
    EXPECT_EQ(shown(), (QStringList{"Folder/1+", "  Shoes/2"}));
}

// The new item starts unticked, so a list that was 3 becomes 4, and the change has to reach the
// stored parent too.
TEST_F(CheckTreeViewTest, AddingAnItemToATickedChecklistMakesItPartlyTicked) {
    node(1, 0, 1, "Folder");
    node(2, 1, 3, "Done list");
    node(3, 2, 3, "done");
    open();
    tapLabel("Done list");
    page->OnCommand(11);
    write("new item");
    EXPECT_EQ(image("Done list"), 4);
    EXPECT_EQ(storedImage(2), 4);
}

TEST_F(CheckTreeViewTest, DeletingAsksThenRemovesTheSubtreeFromStoreAndTree) {
    packing();
    open();
    tapLabel("Packing");
    ui.answerBox(id::No);
    page->OnCommand(14);
    // Answering No leaves all seven records in place.
    EXPECT_EQ(storedNodes().size(), 7);
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text, "Delete This Data?");
    EXPECT_EQ(ui.boxes()[0].type, mb::YesNo | mb::IconQuestion);

    // Deleting one of two ticked items leaves the list ticked.
    tree()->expandAll();
    // With Shirts ticked and Socks not, the list is 4. Once Socks is gone every remaining item is
    // ticked, so the list is worked out again as 3 and stored.
    tapIcon("Shirts");
    EXPECT_EQ(image("Clothes"), 4);
    tapLabel("Socks");
    ui.answerBox(id::Yes);
    key(Qt::Key_Delete);
    EXPECT_EQ(image("Clothes"), 3);
    EXPECT_EQ(storedImage(2), 3);

    tapLabel("Toiletries");
    ui.answerBox(id::Yes);
    page->OnCommand(14);
    // Deleting node 5 took its child 6 along; node 4 went in the step before.
    EXPECT_EQ(storedNodes(), (QList<qint32>{1, 2, 3, 7}));

    // The only plan of a date takes its date node along.
    tapLabel("9:00 Hotel");
    ui.answerBox(id::Yes);
    page->OnCommand(14);
    EXPECT_EQ(storedPlans(), (QList<qint32>{1, 2}));
    EXPECT_EQ(tree()->findItems("1/20/2003", Qt::MatchExactly).size(), 0);
    tapLabel("12:00 Lunch");
    ui.answerBox(id::Yes);
    page->OnCommand(14);
    // Plan 2 still falls on this date, so its date row stays.
    EXPECT_EQ(tree()->findItems("1/15/2003", Qt::MatchExactly).size(), 1);
    // A date node is never deleted on its own.
    tapLabel("1/15/2003");
    // No answer is queued because no question may appear; the count of boxes at the end confirms
    // it.
    key(Qt::Key_Delete);
    EXPECT_EQ(storedPlans(), (QList<qint32>{2}));

    tapLabel("Packing");
    ui.answerBox(id::Yes);
    page->OnCommand(14);
    EXPECT_TRUE(storedNodes().isEmpty());
    EXPECT_EQ(shown(), (QStringList{"1/15/2003/6+", "  19:00 Flight home/8"}));
    // One question for each of the six delete requests on a plan or node, however many records the
    // subtree held.
    EXPECT_EQ(ui.boxes().size(), 6);
}

TEST_F(CheckTreeViewTest, ADeleteThatStopsPartWaySaysSoOnceAndShowsWhatIsStored) {
    packing();
    open();
    {
        // The record is removed straight from the store while the page still shows its row, so the
        // page's own delete will fail on it. The inner scope closes this database before the page
        // goes to work.
        CChecklistDb db; // Socks goes behind the page's back
        db.OpenOrCreate();
        db.nodeId = 4;
        ASSERT_TRUE(db.Delete());
    }
    tapLabel("Packing");
    ui.answerBox(id::Yes);
    page->OnCommand(14);
    // The question and a single failure message, not one message for each record left over.
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_EQ(ui.boxes()[1].text,
              "Not everything could be deleted. The page now shows what is stored.");
    // Children go before their parents: Shirts was deleted, Socks was not found and the rest
    // stopped. Clothes and Packing therefore remain, and no stored node loses its parent.
    EXPECT_EQ(storedNodes(), (QList<qint32>{1, 2, 5, 6, 7}));
    // Skips the first five rows, which are two dates and three plans.
    EXPECT_EQ(shown().mid(5), (QStringList{"Packing/1+", "  Clothes/2", "  Toiletries/2",
                                           "    Liquids/5", "  Plugs/5"}));
    EXPECT_EQ(page->currentItem(), nullptr);
}

TEST_F(CheckTreeViewTest, SpaceTicksAndDoubleTapsOpenPlansOrTitles) {
    packing();
    open();
    tree()->expandAll();
    tapLabel("Shirts");
    key(Qt::Key_Space);
    EXPECT_EQ(image("Shirts"), 3);
    tapLabel("Packing");
    key(Qt::Key_Space);
    EXPECT_EQ(image("Packing"), 1);

    const struct {
        const char* item;
        qint32 plan; // -2: the note dialog instead
    } cases[] = {{"19:00 Flight home", 2}, {"1/15/2003", 1}, {"Socks", -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // No case expects -3, so a plan dialog that never ran the handler fails the comparison.
        qint32 opened = -3;
        // A modal answer is queued only where a plan dialog is expected; for Socks it would be
        // left over and answer a later dialog.
        if (c.plan >= 0)
            ui.answerModal([&](QDialog* dialog) {
                // The dialog is recognised by its subject field: "Flight home" means plan 2,
                // anything else is taken as plan 1.
                opened =
                    qobject_cast<QLineEdit*>(static_cast<Dialog*>(dialog)->item(1000))->text() ==
                            "Flight home"
                        ? 2
                        : 1;
                // The handler has to end the dialog, or the modal call would not return.
                static_cast<Dialog*>(dialog)->endDialog(id::Cancel);
            });
        doubleTap(c.item);
        if (c.plan >= 0) {
            EXPECT_EQ(ui.modalClasses().last(), "CPlanDlg");
            EXPECT_EQ(opened, c.plan);
        } else {
            ASSERT_NE(page->noteDialog(), nullptr);
            EXPECT_EQ(page->noteDialog()->editor()->toPlainText(), "Socks");
            write("");
        }
    }
    EXPECT_EQ(image("Socks"), 2); // no tick from the double tap

    // Enter opens the selected entry as Modify does.
    ui.answerModal([](QDialog* dialog) { static_cast<Dialog*>(dialog)->endDialog(id::Cancel); });
    tapLabel("9:00 Hotel");
    key(Qt::Key_Return);
    // Two double taps and one Enter opened plan dialogs; Socks went to the note dialog and is not
    // counted.
    EXPECT_EQ(ui.modalClasses().size(), 3);
    tapLabel("Toiletries");
    // Qt reports the main key as Return and the keypad key as Enter, so both are tried.
    key(Qt::Key_Enter);
    ASSERT_NE(page->noteDialog(), nullptr);
    EXPECT_EQ(page->noteDialog()->editor()->toPlainText(), "Toiletries");
    write("");
}

TEST_F(CheckTreeViewTest, ANewPlanFromTheMenuAppearsUnderTodayAfterTheReload) {
    open();
    ui.answerModal([](QDialog* dialog) {
        QTest::mouseClick(qobject_cast<QPushButton*>(static_cast<Dialog*>(dialog)->item(1016)),
                          Qt::LeftButton);
    });
    // No answer is queued for this first menu, so it adds nothing; the second one picks 15, which
    // adds a plan.
    page->OnCommand(cmd::PlannerMenu);
    ui.answerMenu(15);
    page->OnCommand(cmd::PlannerMenu);
    // The reload arrives as a posted event, so the new row is there only after events have been
    // processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), (QStringList{"1/15/2003/6+", "  12:00 /7"}));
    EXPECT_EQ(page->currentItem(), nullptr);

    // A new date moves the plan to its own date node; the emptied one goes.
    ui.answerModal([](QDialog* dialog) {
        auto* plan = static_cast<CPlanDlg*>(dialog);
        plan->datePicker()->setDate(QDate(2003, 2, 1));
        QTest::mouseClick(qobject_cast<QPushButton*>(plan->item(1016)), Qt::LeftButton);
    });
    // A plan without a subject is shown as its time and a space, so the space belongs to the text
    // searched for.
    doubleTap("12:00 ");
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), (QStringList{"2/1/2003/6+", "  12:00 /7"}));
}

TEST_F(CheckTreeViewTest, DamagedRecordsStillLoadAndShowWhatTheyCan) {
    // An impossible date is shown as it was stored, an empty one as "?". Kind 300 is shown as the
    // last kind, 5, which gives image 12.
    plan(1, "2003/02/31", "25:99", 300, "Bad\tday");
    plan(2, "", "", 0, "");
    // At the top level the unknown image 77 is shown as folder 1; further down, 400 is kept and
    // the row simply has no icon.
    node(1, 0, 77, "tab\there\nand more");
    node(2, 1, 400, "strange picture");
    // Neither this node nor the next can be reached from the top level, so both are left out, and
    // the one that is its own parent must not send loading into an endless loop.
    node(3, 42, 2, "orphan");
    node(4, 4, 2, "own parent");
    // About a million characters, of which the row shows 20.
    node(5, 1, 2, QString(1 << 20, u'x'));
    open();
    EXPECT_EQ(shown(),
              (QStringList{"?/6+", "  /7", "2003/02/31/6+", "  25:99 Bad\tday/12", "tab\there/1+",
                           "  strange picture/400", "  " + QString(20, u'x') + "/2"}));
    EXPECT_TRUE(find("strange picture")->icon(0).isNull());
    tapLabel("strange picture");
    page->OnCommand(13);
    write("renamed", true);
    EXPECT_EQ(ChecklistNodeTitle(2), "renamed");
}

} // namespace

TEST_F(CheckTreeViewTest, TickBoxesReadAsCheckBoxesToScreenReaders) {
    packing();
    open();
    // Rows below closed branches are not exposed to screen readers, so the lookup by name needs
    // the tree open.
    tree()->expandAll();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tree());
    ASSERT_TRUE(list);
    // Looks the cell up anew on each call and gives null when no child has that name.
    const auto cell = [&](const QString& text) -> QAccessibleInterface* {
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface* child = list->child(i);
            if (child && child->text(QAccessible::Name) == text)
                return child;
        }
        return nullptr;
    };
    ASSERT_TRUE(cell("Shirts"));
    EXPECT_TRUE(cell("Shirts")->state().checkable);
    EXPECT_FALSE(cell("Shirts")->state().checked);
    EXPECT_FALSE(cell("Packing")->state().checkable); // a folder has no box
    EXPECT_FALSE(cell("Plugs")->state().checkable);   // nor a note

    tapIcon("Shirts");
    EXPECT_TRUE(cell("Shirts")->state().checked);
    EXPECT_FALSE(cell("Clothes")->state().checked); // partly ticked
}
