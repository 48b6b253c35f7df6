/*
 * Starts the application for each test and reads its windows through Qt's accessibility
 * interfaces, as a screen reader would. A recursive walk gathers names and problems from what is
 * visible, and the tests compare these with the texts, roles and Tab order they expect. A page
 * must be shown before its view is fetched, because the view is the frame's active one and is cast
 * without a check. Modal dialogs are met by a callback set up beforehand, which inspects the
 * dialog and then closes it.
 */
#include "app/AboutDialog.h"
#include "app/MainFrame.h"
#include "app/PageBar.h"
#include "app/RoamApp.h"
#include "base/CityTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "converter/ui/ConverterView.h"
#include "expenses/ui/ExpenseEntryDlg.h"
#include "expenses/ui/ExportDlg.h"
#include "expenses/ui/RenameDlg.h"
#include "home/ui/AlarmDialog.h"
#include "home/ui/RoamView.h"
#include "pagekit/BmpButton.h"
#include "pagekit/CommandBar.h"
#include "planner/ui/CheckTreeView.h"
#include "planner/ui/PlanDlg.h"
#include "platform/NoteDlg.h"
#include "resources/Commands.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"
#include "world/ui/WorldCityView.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// An empty list gives "", so comparing a joined problem list with "" both tests for no problems
// and prints all of them on failure.
std::string joined(const QStringList& list) {
    return list.join(QStringLiteral(" | ")).toStdString();
}

// What a screen reader finds under one interface: the shown objects' names, and every
// interactive one that has no name or only a generic role.
struct Walk {
    // Trimmed and never empty, in the order visited: a parent's name stands before its children's.
    QStringList names;
    QStringList problems;
    // Every visible interface reached, named or not. Qt owns these pointers, so they are not
    // deleted here and must not be used once their widgets are gone.
    QList<QAccessibleInterface*> all;
};

// An interface need not have a QObject behind it; then the class reads "?" and the object name is
// empty. The role is printed in hexadecimal, as Qt's header lists it, so a button's role shows as
// 2b.
QString describe(QAccessibleInterface* iface) {
    const QObject* object = iface->object();
    return QStringLiteral("%1 '%2' role %3")
        .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("?"),
             object ? object->objectName() : QString())
        .arg(int(iface->role()), 0, 16);
}

// Client is what Qt reports for a plain widget that declares no role, so it tells a listener no
// more than NoRole does.
bool isGeneric(QAccessible::Role role) {
    return role == QAccessible::Client || role == QAccessible::NoRole;
}

// Goes depth first and adds to found as it goes. Null and invalid interfaces end a branch quietly,
// so callers may pass what a query or child() returned without checking it. The depth limit stops
// the recursion should the tree be very deep or loop back on itself.
void walk(QAccessibleInterface* iface, Walk& found, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 30)
        return;
    // An invisible object cuts off its whole branch, so the controls of a hidden page or tab are
    // neither checked nor listed.
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    found.all.append(iface);
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QAccessibleActionInterface* actions = iface->actionInterface();
    // A control can offer the press action without taking the focus; looking at the focus alone
    // would miss it.
    const bool pressable =
        actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
    // Both checks run, so one control can add two problems. Plain texts and containers that take
    // neither focus nor press may go unnamed.
    if (state.focusable || pressable) {
        if (name.isEmpty())
            found.problems << QStringLiteral("no name: ") + describe(iface);
        if (isGeneric(iface->role()))
            found.problems << QStringLiteral("generic role: ") + describe(iface);
    }
    if (!name.isEmpty())
        found.names << name;
    // A list's rows are its model's texts; the list itself is checked above.
    const QAccessible::Role role = iface->role();
    // The return comes after the name was added, so a list's own name is still among those read,
    // while its rows appear in neither names nor all.
    if (role == QAccessible::Table || role == QAccessible::Tree || role == QAccessible::List)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), found, depth + 1);
}

// The widget itself is part of the walk, so a dialog or view that takes the focus needs a name and
// a role of its own. Use the result while the widget still lives.
Walk walkWidget(QWidget* widget) {
    Walk found;
    walk(QAccessible::queryAccessibleInterface(widget), found);
    return found;
}

// The names that hold text, each of which must be among the names read.
void expectNamesHold(const Walk& found, const QStringList& texts, const char* where) {
    // The match is a case-sensitive substring, so a name may say more than the text asked for. As
    // the names are trimmed, a text that ends in a space, such as "Alarm1 ", is found only where
    // something follows it.
    for (const QString& text : texts) {
        bool seen = false;
        for (const QString& name : found.names)
            seen = seen || name.contains(text);
        // An expectation rather than an assertion, so one run reports every missing text.
        EXPECT_TRUE(seen) << where << ": no object reads \"" << text.toStdString() << "\" in "
                          << found.names.join(QStringLiteral(" | ")).toStdString();
    }
}

// The fixture holds a complete running application, built anew for each test, so the calculator,
// the pages and the focus carry nothing over from the test before.
class AccessibilityTest : public FreshDataRoot {
protected:
    // The base class goes first, so that its data root is in place before anything is loaded or
    // the application starts. A failed assertion here keeps the test body from running, so tests
    // may use frame without checking it.
    void SetUp() override {
        FreshDataRoot::SetUp();
        CTravelUtil().Load();
        ASSERT_TRUE(app.InitInstance());
        frame = app.frame();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    }

    // The pages are built on their first showing, as a user's first visit builds them.
    void show(int page) {
        // Events are processed before returning, so what the page change posted has been delivered
        // when the caller asks for the active view.
        frame->ShowPage(page);
        QCoreApplication::processEvents();
    }

    // Walks every page of a sheet, or the dialog, while it runs.
    void walkModal(const char* what, const std::function<void()>& run) {
        // Set by the callback and checked at the end: if the dialog never opened, no walk would
        // take place and the test would otherwise pass without having looked at anything.
        bool ran = false;
        // The callback is registered before run() because run() returns only after the dialog has
        // closed. It borrows local variables by reference, which is sound as long as the dialog
        // runs inside this call.
        ui.answerModal([&](QDialog* dialog) {
            ran = true;
            auto* tabs = dialog->findChild<QTabWidget*>();
            // Without a tab widget the loop makes a single pass over the dialog; with three tabs
            // it makes three.
            for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
                // Only the current tab's page is visible and the walk skips hidden objects, so
                // each page has to be brought forward before it is walked.
                if (tabs)
                    tabs->setCurrentIndex(i);
                const Walk found = walkWidget(dialog);
                EXPECT_EQ(joined(found.problems), "") << what << " page " << i;
            }
            // Ends the modal loop; run() would not return without it.
            dialog->reject();
        });
        run();
        EXPECT_TRUE(ran) << what;
    }

    // Declared before app, so it is constructed first and destroyed last, and outlives the
    // application whose dialogs it answers.
    ScriptedUiService ui;
    CRoamApp app;
    CMainFrame* frame = nullptr;
};

TEST_F(AccessibilityTest, EveryPageNamesItsControlsAndReadsItsPaintedTexts) {
    // The first pass checks each page within the whole frame, so the page bar's names must be
    // readable whichever page is up. The parts that follow walk single views, so a text found
    // elsewhere in the frame cannot satisfy them.
    for (int page = 0; page < kPageCount; ++page) {
        show(page);
        const Walk found = walkWidget(frame);
        EXPECT_EQ(joined(found.problems), "") << "page " << page;
        expectNamesHold(found, {"Home clocks", "World city", "Converter", "Planner", "Expenses"},
                        "page bar");
        if (page == 2)
            expectNamesHold(found, {"Swap", "Unit category"}, "command bar");
    }

    show(0);
    auto* home = static_cast<CRoamView*>(frame->GetActiveView());
    // The device clock stands at 10:00 in Taipei; the other boxes' cities by their zones.
    expectNamesHold(walkWidget(home),
                    {CityDisplayName(settings().city1) + ", 10:00",
                     CityDisplayName(settings().city2), CityDisplayName(settings().city3),
                     CityDisplayName(settings().city4), CityDisplayName(settings().city5),
                     QStringLiteral("Alarm1 ")},
                    "home clocks");

    show(1);
    auto* world = static_cast<CWorldCityView*>(frame->GetActiveView());
    // The expected texts come from the view's own data, so the check follows whichever city is
    // current instead of fixing one.
    QStringList facts{CityDisplayName(world->currentCity())};
    for (const QString& line : world->facts().basic)
        facts << line;
    expectNamesHold(walkWidget(world), facts, "world city");
    // The list of all cities is not on the page until its name bar is tapped.
    for (QAccessibleInterface* iface : walkWidget(world).all)
        EXPECT_NE(iface->object(), world->cityCombo()) << "hidden city list exposed";

    show(2);
    auto* converter = static_cast<CConverterView*>(frame->GetActiveView());
    // Types 75 + 2 =, which leaves 77 as the source value.
    for (const char key : {'7', '5', '+', '2', '='})
        QTest::keyClick(converter, key);
    // Value and unit must be read together in one name: "77 " has to be followed by the source
    // unit, and the result by the target unit. Both units are taken from the lists, so no default
    // unit is assumed.
    expectNamesHold(
        walkWidget(converter),
        {QStringLiteral("77 ") + converter->sourceCombo()->currentText(),
         converter->result() + QLatin1Char(' ') + converter->targetCombo()->currentText(),
         QStringLiteral("seven"), QStringLiteral("memory recall"), QStringLiteral("divide")},
        "converter");
}

// Settings and about are opened through the frame's commands, the others by running the dialog
// directly. Those dialogs are temporaries, which live until doModal() has returned.
TEST_F(AccessibilityTest, EveryDialogAndSheetNamesItsControls) {
    walkModal("main settings", [&] { frame->OnCommand(cmd::MainSettings); });
    walkModal("expense settings", [&] { frame->OnCommand(cmd::ExpenseSettings); });
    walkModal("about", [&] { frame->OnCommand(cmd::About); });
    walkModal("alarm", [&] { CAlarmDialog(frame).doModal(); });
    walkModal("plan", [&] { CPlanDlg(frame, 0).doModal(); });
    walkModal("expense", [&] { CExpenseEntryDlg(frame, 0).doModal(); });
    walkModal("export", [&] { CExportDlg(QStringLiteral("Trip"), frame).doModal(); });
    walkModal("rename", [&] { CRenameDlg(frame).doModal(); });

    show(1);
    auto* world = static_cast<CWorldCityView*>(frame->GetActiveView());
    // The note opens by the note button's own action, as a screen reader's user opens it.
    QAccessibleActionInterface* note = nullptr;
    // The loop does not stop at a match, so the last pressable object whose name begins with
    // "Note" is taken.
    for (QAccessibleInterface* iface : walkWidget(world).all) {
        if (iface->text(QAccessible::Name).startsWith(QStringLiteral("Note")) &&
            iface->actionInterface())
            note = iface->actionInterface();
    }
    ASSERT_TRUE(note);
    note->doAction(QAccessibleActionInterface::pressAction());
    // Checked straight after the press with no events processed between, so the note has to open
    // at once and must not block as a modal dialog would.
    ASSERT_TRUE(world->noteDialog());
    EXPECT_EQ(joined(walkWidget(world->noteDialog()).problems), "");
    world->noteDialog()->OnOK();
    QCoreApplication::processEvents();
}

TEST_F(AccessibilityTest, PageTabsAreSelectableTabsAndKeypadKeysPushButtons) {
    show(2);
    CPageTabStrip* strip = frame->pageBar()->strip();
    for (int i = 0; i < kPageCount; ++i) {
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(strip->button(i));
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        // Exactly the tab of the page shown may report itself selected; for page 2 the other tabs
        // must say no.
        EXPECT_EQ(tab->state().selected, i == 2) << i;
    }
    auto* converter = static_cast<CConverterView*>(frame->GetActiveView());
    // The keypad index is a key's position, not its digit: index 6 is the seven.
    QAccessibleInterface* seven = QAccessible::queryAccessibleInterface(converter->key(6));
    EXPECT_EQ(seven->role(), QAccessible::Button);
    EXPECT_EQ(seven->text(QAccessible::Name), "seven");
    seven->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(converter->calculator().display(), "7");

    // Picture buttons by their tips; the Tools button keeps its own.
    QToolButton* swap = shellWidgets().commandBar->toolButtons().value(0);
    // value(0) yields null for an empty list, so a bar without buttons fails here instead of
    // reading past the end.
    ASSERT_TRUE(swap);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(swap)->text(QAccessible::Name), "Swap");
    // The Tools button is reached as the parent of the menu it opens; the cast gives null if the
    // parent is some other widget.
    auto* tools = qobject_cast<QToolButton*>(shellWidgets().commandBar->menu()->parentWidget());
    ASSERT_TRUE(tools);
    EXPECT_EQ(tools->toolTip(), "Tools (Alt+T)");
}

TEST_F(AccessibilityTest, ListsAreNamedByTheirLabelsThatAlsoLabelThem) {
    // The dialog is never run: its constructor has to create the list and tie it to its label.
    CAlarmDialog dialog(frame);
    auto* sound = dialog.findChild<QComboBox*>();
    ASSERT_TRUE(sound);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sound);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), "Sound");
    const auto labels = iface->relations(QAccessible::Label);
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Sound");
}

TEST_F(AccessibilityTest, TabWalksPageTwoInReadingOrderAndTheSheetsEndWithOkAndCancel) {
    show(2);
    // Qt reports a focus widget only while the application has an active window, so the window
    // must be active before focusWidget() can be relied on.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    auto* tools = qobject_cast<QToolButton*>(shellWidgets().commandBar->menu()->parentWidget());
    ASSERT_TRUE(tools);
    tools->setFocus(Qt::TabFocusReason);
    QStringList order;
    // One round for each expected name: 3 on the command bar, 5 page tabs, 2 unit lists and 25
    // keys make 35. The name is noted before Tab is pressed, so the starting button counts as the
    // first.
    for (int i = 0; i < 35; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << i;
        order << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    const QStringList expected = {
        "Tools",        "Unit category", "Swap",       "Home clocks", "World city",
        "Converter",    "Planner",       "Expenses",   "Convert to",  "Convert from",
        "memory clear", "memory recall", "reciprocal", "percent",     "backspace",
        "memory add",   "seven",         "eight",      "nine",        "divide",
        "change sign",  "four",          "five",       "six",         "times",
        "clear entry",  "one",           "two",        "three",       "minus",
        "clear",        "zero",          "point",      "equals",      "plus"};
    EXPECT_EQ(joined(order), joined(expected));

    // The focus shows: a key drawn with it differs from the same key without it.
    auto* converter = static_cast<CConverterView*>(frame->GetActiveView());
    // Taken before the key gets the focus; grabbed afterwards, the two pictures would be the same.
    const QImage plain = converter->key(6)->grab().toImage();
    converter->key(6)->setFocus(Qt::TabFocusReason);
    EXPECT_NE(converter->key(6)->grab().toImage(), plain);

    // The page bar takes the arrows: Right chooses the next page and keeps the focus.
    CPageTabStrip* strip = frame->pageBar()->strip();
    strip->button(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip->button(2), Qt::Key_Right);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Read only after events were processed, so that a page change arriving through posted events
    // has taken effect.
    EXPECT_EQ(shellState().currentPage, 3);
    EXPECT_TRUE(strip->button(3)->hasFocus());
    QTest::keyClick(strip->button(3), Qt::Key_Left);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shellState().currentPage, 2);
    // Space on a tab shows its page, and on a key presses it.
    strip->button(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(strip->button(0), Qt::Key_Space);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(shellState().currentPage, 0);
    // Space on the first tab left page 0 up, so the converter has to be shown again before its
    // view is fetched.
    show(2);
    auto* keypad = static_cast<CConverterView*>(frame->GetActiveView());
    keypad->key(CCalculator::Nine)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keypad->key(CCalculator::Nine), Qt::Key_Space);
    QCoreApplication::processEvents();
    // Only the last digit is compared, so whatever the display held before does not matter.
    EXPECT_TRUE(keypad->calculator().display().endsWith(QLatin1Char('9')));

    QStringList sheetOrder;
    ui.answerModal([&](QDialog* sheet) {
        sheet->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
        // Starting on the tab bar fixes the count: it is entry 0, which is why the first control
        // of the page is expected at 1.
        sheet->findChild<QTabWidget*>()->tabBar()->setFocus(Qt::TabFocusReason);
        // Stops after eight controls or as soon as the focus is no longer inside the sheet, so the
        // list may be shorter.
        for (int i = 0; i < 8; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused || !sheet->isAncestorOf(focused))
                break;
            sheetOrder << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        sheet->reject();
    });
    frame->OnCommand(cmd::MainSettings);
    ASSERT_GE(sheetOrder.size(), 4);
    // Takes the two entries from "OK" onwards. Were it missing, indexOf() would give -1 and the
    // piece cut out could not match.
    EXPECT_EQ(joined(sheetOrder.mid(sheetOrder.indexOf("OK"), 2)), "OK | Cancel");
    EXPECT_EQ(sheetOrder.indexOf("My Home City"), 1) << joined(sheetOrder);
}

TEST_F(AccessibilityTest, TabLeavesTheWorldCityPageAndAltTOpensTheToolsMenu) {
    show(1);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    auto* world = static_cast<CWorldCityView*>(frame->GetActiveView());
    const int view = world->viewMode();
    QStringList order;
    // The starting focus is not fixed here, so twelve stops are gathered and the four from the
    // city's name onwards are compared. With the city at index 3, those are entries 3 to 6.
    for (int i = 0; i < 12; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused) << i;
        order << QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(world->viewMode(), view); // Tab moves on; it no longer flips the facts
    const QString city = CityDisplayName(world->currentCity());
    EXPECT_EQ(joined(order.mid(order.indexOf(city), 4)),
              joined({city, "Note", "Travel view", "Tools"}));

    QMenu* menu = shellWidgets().commandBar->menu();
    bool shown = false;
    // Queued before the key is sent, because the open menu holds keyClick() in its own event loop.
    // The timer fires inside that loop, notes that the menu is visible and closes it, which lets
    // keyClick() return.
    QTimer::singleShot(0, menu, [&] {
        shown = menu->isVisible();
        menu->close();
    });
    QTest::keyClick(frame, Qt::Key_T, Qt::AltModifier);
    EXPECT_TRUE(shown);
}

} // namespace
