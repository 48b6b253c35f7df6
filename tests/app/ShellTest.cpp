/*
 * Runs the whole application shell the way a user does, through tab buttons, keys, menu entries
 * and command ids, and checks which page, command bar and stored settings result. The fixture
 * starts an app on a fresh data root with the real page 0 and counting probes for the other pages.
 * Page switches are posted, so a test must turn the event loop after a tap or key before it looks
 * at shellState() or shellWidgets(). Those two are shared: an app started later in a test takes
 * them over. Answers to modal dialogs are queued before the call that opens the dialog.
 */
#include "app/MainFrame.h"
#include "app/PageBar.h"
#include "app/PageFactory.h"
#include "app/RoamApp.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "expenses/ui/ExpenseSheet.h"
#include "home/AlarmClock.h"
#include "home/CityNamed.h"
#include "home/ui/RoamView.h"
#include "pagekit/BmpButton.h"
#include "pagekit/CommandBar.h"
#include "pagekit/PageView.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceZone.h"
#include "platform/Dialog.h"
#include "platform/HelpLauncher.h"
#include "platform/PropertySheet.h"
#include "platform/Registry.h"
#include "platform/TimedStart.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "support/RecordingSound.h"
#include "support/RecordingTimedStart.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimeZone>
#include <QTimer>
#include <QToolButton>

namespace {

// A page that notes what the frame does to it (pages 1 to 4; page 0 stays the real one).
struct ProbeView : CPageView {
    // The constructor looks up the combo box at once, so the pointer tells whether the command bar
    // was already built when the frame asked for the view. Page 2 looks for the unit category
    // combo, the others for the trip combo, which is null while the bar has none.
    explicit ProbeView(int index) : CPageView(index) {
        comboAtCreation =
            index == 2 ? shellWidgets().unitCategoryCombo.data() : shellWidgets().tripCombo.data();
    }
    // Size and combo are taken at the moment of the call, so a test can compare them with the
    // later state and notice a resize or a bar rebuild that came afterwards. The base class
    // version is not called.
    void OnInitialUpdate() override {
        ++initialUpdates;
        sizeAtInitialUpdate = size();
        comboAtInitialUpdate = pageIndex() == 2 ? shellWidgets().unitCategoryCombo.data()
                                                : shellWidgets().tripCombo.data();
    }
    void OnActivateView() override { ++activations; }

    int initialUpdates = 0;
    int activations = 0;
    // Both combo pointers are for comparison only. A combo goes with its bar, so they may dangle
    // after the next page switch and must not be dereferenced.
    QComboBox* comboAtCreation = nullptr;
    QComboBox* comboAtInitialUpdate = nullptr;
    QSize sizeAtInitialUpdate;
};

// The cast is unchecked. It holds only for pages 1 to 4 that have been shown; page 0 is a
// CRoamView, and a page not yet built gives a null pointer.
ProbeView* probe(int index) {
    return static_cast<ProbeView*>(shellWidgets().pageViews[index]);
}

class ShellTest : public FreshDataRoot {
protected:
    // The factory has to be in place before InitInstance, which already builds the start page. The
    // frame and strip pointers exist only after it has succeeded.
    void SetUp() override {
        FreshDataRoot::SetUp();
        SetPageViewFactory([](int index) -> CPageView* {
            if (index == 0)
                return new CRoamView;
            return new ProbeView(index);
        });
        CTravelUtil().Load();
        ASSERT_TRUE(app.InitInstance());
        frame = app.frame();
        strip = frame->pageBar()->strip();
    }
    // The factory is global, so it is put back here; otherwise the probes would turn up in tests
    // outside this fixture.
    void TearDown() override {
        SetPageViewFactory(nullptr);
        FreshDataRoot::TearDown();
    }

    // Both events go to the button that was pressed, and releaseAt is in that button's
    // coordinates, so a point beyond its 48 by 38 pixels plays a pen lifted outside it.
    void tap(int page, QPoint releaseAt = QPoint(10, 10)) {
        QTest::mousePress(strip->button(page), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(strip->button(page), Qt::LeftButton, {}, releaseAt);
        QCoreApplication::processEvents(); // the two posted relays
        QCoreApplication::processEvents();
    }
    // Reads the strip of the fixture's own frame, never that of a second app started inside a
    // test. The result is in ascending order, so it can be compared with a literal list.
    QList<int> pressedButtons() {
        QList<int> pressed;
        for (int i = 0; i < kPageCount; ++i) {
            if (strip->button(i)->isPressed)
                pressed << i;
        }
        return pressed;
    }
    // A result of -1 means that nothing is stored under the name. Tests therefore store
    // non-negative numbers, so that a missing value cannot pass for a saved one.
    static int savedInt(const char* name) {
        Registry::reopen();
        return Registry::readInt(CTravelUtil::section(), QLatin1String(name), -1);
    }

    // Declared before app, so it is constructed first and destroyed last: the scripted service is
    // there for the whole life of the application object.
    ScriptedUiService ui;
    CRoamApp app;
    CMainFrame* frame = nullptr;
    CPageTabStrip* strip = nullptr;
};

TEST_F(ShellTest, StartsOnPageZeroWithOnlyTheToolsMenu) {
    EXPECT_EQ(shellState().currentPage, 0);
    EXPECT_EQ(frame->GetActiveView(), shellWidgets().pageViews[0]);
    EXPECT_EQ(pressedButtons(), QList<int>{0});
    EXPECT_TRUE(shellWidgets().commandBar->toolButtons().isEmpty());
    ASSERT_TRUE(shellWidgets().commandBar->menu());
    QStringList entries;
    for (const QAction* action : shellWidgets().commandBar->menu()->actions())
        entries << action->text();
    EXPECT_EQ(entries, (QStringList{"Main Settings...", "Travel Expense Settings...", "", "Help",
                                    "About Roamwise...", "Exit"}));
    // The buttons stand side by side without gaps: button 2, for example, starts at x = 96 and
    // ends where button 3 starts, at 144.
    for (int i = 0; i < kPageCount; ++i)
        EXPECT_EQ(strip->button(i)->geometry(), QRect(48 * i, 0, 48, 38)) << i;
}

// Sends press and release separately instead of using tap(), because the states between pen down
// and the posted switch are what is checked.
TEST_F(ShellTest, TapLatchesAtPenDownAndReleasesTheOldButtonOnlyWhenRelayed) {
    QTest::mousePress(strip->button(2), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(pressedButtons(), (QList<int>{0, 2})); // both down for a moment
    QTest::mouseRelease(strip->button(2), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shellState().currentPage, 0); // the switch is posted
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(pressedButtons(), QList<int>{2});
    EXPECT_EQ(shellState().currentPage, 2);
    EXPECT_EQ(frame->GetActiveView(), shellWidgets().pageViews[2]);
    EXPECT_TRUE(shellWidgets().pageViews[2]->isVisible());
    EXPECT_FALSE(shellWidgets().pageViews[0]->isVisible());
    // Only the shown view carries the pane id. The switch must also take it from the old view,
    // which goes back to 0.
    EXPECT_EQ(shellWidgets().pageViews[2]->controlId, ctl::FirstPane);
    EXPECT_EQ(shellWidgets().pageViews[0]->controlId, 0);
}

TEST_F(ShellTest, FirstVisitBuildsTheCommandBarBeforeTheView) {
    // Set before page 2 is first shown, since the combo box takes its selection from here when the
    // bar is built. 7 must come back as the current index below.
    settings().lastUINT = 7;
    tap(2);
    ASSERT_TRUE(shellWidgets().unitCategoryCombo);
    // Equal pointers prove the order: the combo already existed when the view's constructor ran,
    // and the bar has not been rebuilt since.
    EXPECT_EQ(probe(2)->comboAtCreation, shellWidgets().unitCategoryCombo.data());
    // The view has its place before it first draws, so that it draws once, at its size.
    EXPECT_EQ(probe(2)->sizeAtInitialUpdate, probe(2)->size());
    EXPECT_EQ(probe(2)->comboAtInitialUpdate, shellWidgets().unitCategoryCombo.data());
    EXPECT_EQ(shellWidgets().unitCategoryCombo->count(), 12);
    EXPECT_EQ(shellWidgets().unitCategoryCombo->itemText(6), "Speed");
    EXPECT_EQ(shellWidgets().unitCategoryCombo->currentIndex(), 7);
    ASSERT_EQ(shellWidgets().commandBar->toolButtons().size(), 1);
    EXPECT_EQ(shellWidgets().commandBar->toolButtons()[0]->toolTip(), "Swap");

    tap(4);
    ASSERT_TRUE(shellWidgets().tripCombo);
    EXPECT_FALSE(shellWidgets().unitCategoryCombo); // went with the old bar
    EXPECT_EQ(probe(4)->comboAtInitialUpdate, shellWidgets().tripCombo.data());
    ASSERT_EQ(shellWidgets().commandBar->toolButtons().size(), 2);
    EXPECT_EQ(shellWidgets().commandBar->toolButtons()[0]->toolTip(), "New");
    EXPECT_EQ(shellWidgets().commandBar->toolButtons()[1]->toolTip(), "Summary");

    tap(3);
    ASSERT_EQ(shellWidgets().commandBar->toolButtons().size(), 2);
    EXPECT_EQ(shellWidgets().commandBar->toolButtons()[0]->toolTip(), "New");
    EXPECT_EQ(shellWidgets().commandBar->toolButtons()[1]->toolTip(), "Not in use");
    EXPECT_FALSE(shellWidgets().commandBar->toolButtons()[1]->isEnabled()); // it does nothing
}

// On every page each button of the command bar, the menu's too, says what it is.
TEST_F(ShellTest, EveryToolButtonOfTheBarHasATip) {
    // Page 0 is current at the start, and tapping the current page rebuilds nothing. Beginning
    // with page 2 makes every tap a real switch, the one to page 0 included.
    for (const int page : {2, 3, 4, 0, 1}) {
        tap(page);
        QCoreApplication::processEvents();
        // Counts the buttons really checked, so that a bar with no visible button fails instead of
        // passing an empty loop.
        int shown = 0;
        // Searches the bar's children rather than toolButtons(), which is empty on pages 0 and 1
        // and so does not include the menu's button.
        for (const QToolButton* button :
             shellWidgets().commandBar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->isHidden()) // the bar of the page before, on its way out
                continue;
            ++shown;
            EXPECT_FALSE(button->toolTip().isEmpty())
                << "page " << page << " " << button->objectName().toStdString();
        }
        EXPECT_GT(shown, 0) << page;
    }
}

TEST_F(ShellTest, RevisitKeepsTheViewAndReturningToZeroOrOneLeavesOnlyTheMenu) {
    tap(2);
    CPageView* converter = shellWidgets().pageViews[2];
    tap(1);
    EXPECT_TRUE(shellWidgets().commandBar->toolButtons().isEmpty());
    EXPECT_FALSE(shellWidgets().unitCategoryCombo);
    tap(2);
    EXPECT_EQ(shellWidgets().pageViews[2], converter);
    // Two visits to page 2 give one initial update but two activations: the view is built once,
    // kept while hidden and only activated again.
    EXPECT_EQ(probe(2)->initialUpdates, 1);
    EXPECT_EQ(probe(2)->activations, 2);
    tap(0);
    EXPECT_TRUE(shellWidgets().commandBar->toolButtons().isEmpty());
    EXPECT_EQ(frame->GetActiveView(), shellWidgets().pageViews[0]);
}

// Each rebuild of the bar reuses the icons cut from the toolbar strip; fresh copies on every
// switch filled the pixmap cache and grew the program's memory.
TEST_F(ShellTest, RebuiltBarReusesTheToolbarIcons) {
    tap(4);
    QList<qint64> first;
    for (QToolButton* button : shellWidgets().commandBar->toolButtons())
        first.append(button->icon().cacheKey());
    // The detour over page 3 forces a rebuild; a second tap on page 4 alone would leave the bar as
    // it is and prove nothing.
    tap(3);
    tap(4);
    ASSERT_EQ(shellWidgets().commandBar->toolButtons().size(), first.size());
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(shellWidgets().commandBar->toolButtons()[i]->icon().cacheKey(), first[i])
            << "button " << i;
    // Null icons all have the cache key 0 and would match each other above, so the comparison
    // counts only if the icons are real.
    EXPECT_FALSE(shellWidgets().commandBar->toolButtons()[0]->icon().isNull());
}

TEST_F(ShellTest, PageKeysSwitchAsATapWouldAndTheToolTipsNameThem) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // The steps build on each other, each starting from the page the one before reached. Alt with
    // a digit goes to the page one below it, so Alt+3 shows page 2; the Ctrl keys move by one and
    // wrap between 4 and 0.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        int page;
    } steps[] = {
        {Qt::Key_3, Qt::AltModifier, 2},
        {Qt::Key_5, Qt::AltModifier, 4},
        {Qt::Key_PageDown, Qt::ControlModifier, 0}, // after the last page, the first
        {Qt::Key_PageUp, Qt::ControlModifier, 4},   // and back
        {Qt::Key_PageUp, Qt::ControlModifier, 3},
        {Qt::Key_1, Qt::AltModifier, 0},
        {Qt::Key_2, Qt::AltModifier, 1},
        {Qt::Key_PageDown, Qt::ControlModifier, 2},
    };
    for (const auto& step : steps) {
        QTest::keyClick(frame, step.key, step.modifier);
        QCoreApplication::processEvents(); // the relays a tap posts
        QCoreApplication::processEvents();
        EXPECT_EQ(shellState().currentPage, step.page)
            << QKeySequence(step.modifier | step.key).toString().toStdString();
        EXPECT_EQ(pressedButtons(), QList<int>{step.page});
        EXPECT_EQ(frame->GetActiveView(), shellWidgets().pageViews[step.page]);
        EXPECT_TRUE(frame->GetActiveView()->isVisible());
    }
    // The key of the page shown changes nothing, as a tap on its button.
    const int activations = probe(2)->activations;
    // The last step ended on page 2, so Alt+3 names the page already shown. The activation count
    // must stay the same even after the event loop has run.
    QTest::keyClick(frame, Qt::Key_3, Qt::AltModifier);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(probe(2)->activations, activations);
    EXPECT_EQ(pressedButtons(), QList<int>{2});

    for (int i = 0; i < kPageCount; ++i) {
        const QString tip = strip->button(i)->toolTip();
        EXPECT_TRUE(tip.contains(QStringLiteral("(Alt+%1)").arg(i + 1))) << tip.toStdString();
        EXPECT_TRUE(tip.contains("Ctrl+PgDown")) << tip.toStdString();
    }
}

TEST_F(ShellTest, TappingTheCurrentPageDoesNothing) {
    tap(3);
    // A rebuilt bar would bring a new menu, so an unchanged menu pointer shows that the bar was
    // left alone.
    QMenu* menuBefore = shellWidgets().commandBar->menu();
    const int activations = probe(3)->activations;
    tap(3);
    EXPECT_EQ(pressedButtons(), QList<int>{3});
    EXPECT_EQ(shellWidgets().commandBar->menu(), menuBefore); // bar not rebuilt
    EXPECT_EQ(probe(3)->activations, activations);
}

TEST_F(ShellTest, APageThatCannotBeMadeLeavesTheOldOneShown) {
    tap(2);
    // Replaced after page 2 was built, so only the first visit to page 3 meets the failing
    // factory. TearDown resets it.
    SetPageViewFactory([](int) -> CPageView* { return nullptr; });
    tap(3);
    EXPECT_EQ(shellState().currentPage, 2);
    EXPECT_EQ(frame->GetActiveView(), shellWidgets().pageViews[2]);
    EXPECT_EQ(shellWidgets().pageViews[3], nullptr);
    // The pen already latched button 3 at pen down, so the failed switch has to release it again
    // and leave button 2 pressed.
    EXPECT_EQ(pressedButtons(), QList<int>{2});
    EXPECT_TRUE(shellWidgets().unitCategoryCombo); // page 2's bar again
}

TEST_F(ShellTest, PenUpOutsideTheButtonStillSwitches) {
    tap(1, QPoint(200, 150));
    EXPECT_EQ(shellState().currentPage, 1);
    EXPECT_EQ(pressedButtons(), QList<int>{1});
}

TEST_F(ShellTest, CancelledMainSheetStillSavesAndRebuildsTheBar) {
    tap(2);
    settings().city1 = 100;
    // Cleared first, so that the 1 found afterwards must come from the sheet that was just
    // cancelled.
    shellState().dataChanged = 0;
    bool emptyWhileUp = false;
    // Queued before the command because OnCommand returns only after the sheet has ended. The
    // handler runs while the sheet is up, the one time at which the bar can be seen empty.
    ui.answerModal([&](QDialog* sheet) {
        emptyWhileUp = shellWidgets().commandBar->isEmpty();
        EXPECT_EQ(sheet->windowTitle(), "Option");
        sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    frame->OnCommand(cmd::MainSettings);
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_TRUE(emptyWhileUp);
    EXPECT_EQ(savedInt("city1"), 100);
    EXPECT_EQ(savedInt("lastPage"), 2);
    EXPECT_EQ(shellState().dataChanged, 1);
    EXPECT_TRUE(shellWidgets().unitCategoryCombo);
    EXPECT_EQ(shellWidgets().commandBar->toolButtons().size(), 1);
}

TEST_F(ShellTest, SettingsSheetRunsFromTheToolsMenu) {
    QMenu* menu = shellWidgets().commandBar->menu();
    menu->popup(frame->mapToGlobal(QPoint(0, 26)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QAction* entry = menu->actions().first();
    // Must be queued before the click: the sheet opens inside the processEvents call below and
    // needs its answer there.
    ui.answerModal([](QDialog* sheet) { sheet->reject(); });
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    // The command arrives once the menu has finished with the click.
    EXPECT_TRUE(ui.modalClasses().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.modalClasses(), QStringList{"PropertySheet"});
    EXPECT_EQ(shellState().dataChanged, 1);
    EXPECT_TRUE(shellWidgets().commandBar->menu());
}

TEST_F(ShellTest, F1OpensTheHelp) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QUrl opened;
    HelpLauncher::setOpener([&](const QUrl& url, std::function<void()>) { opened = url; });
    QTest::keyClick(frame, Qt::Key_F1);
    // The opener is global and holds a reference to the local variable, so it has to be removed
    // before the test returns.
    HelpLauncher::setOpener({});
    EXPECT_EQ(opened.fragment(), "Main_Contents");
}

TEST_F(ShellTest, ExpenseSheetDoesNotSave) {
    settings().city2 = 101;
    ui.answerModal([](QDialog* sheet) { sheet->accept(); });
    frame->OnCommand(cmd::ExpenseSettings);
    // Although the sheet was accepted, city2 was never written on this fresh data root, so the
    // default of -1 comes back. Only the in-memory value is 101.
    EXPECT_EQ(savedInt("city2"), -1);
    EXPECT_EQ(shellState().dataChanged, 1);
}

// The trip list's "< NEW >" opens the expense sheet from the combo box's own signal: the
// bar is emptied under it, yet the combo box lives until its signal has returned.
TEST_F(ShellTest, ExpenseSheetFromTheTripListEmptiesTheBarWithoutLosingTheSender) {
    tap(4);
    // A guarded pointer, because it turns null when the combo is deleted. That lets the test tell
    // hidden but alive from really gone.
    QPointer<QComboBox> sender = shellWidgets().tripCombo.data();
    ASSERT_TRUE(sender);
    bool emptyWhileUp = false;
    bool senderAlive = false;
    int pages = 0;
    const int before = probe(4)->activations;
    // The lambda refers to locals of the test. That works because the signal is emitted directly
    // below and the slot has finished before emit returns.
    QObject::connect(sender, &QComboBox::activated, frame, [&] {
        ui.answerModal([&](QDialog* sheet) {
            emptyWhileUp = shellWidgets().commandBar->isEmpty() && !shellWidgets().tripCombo;
            pages = static_cast<PropertySheet*>(sheet)->pageCount();
            sheet->reject();
        });
        RunExpenseSheet(frame, false);
        // Read while the signal is still being delivered: the old combo has been taken off the bar
        // and hidden, but must not be deleted under its own caller.
        senderAlive = sender && sender->isHidden();
    });
    emit sender->activated(0);
    EXPECT_TRUE(emptyWhileUp);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(senderAlive);
    EXPECT_TRUE(shellWidgets().tripCombo); // the page's bar again
    EXPECT_NE(shellWidgets().tripCombo.data(), sender.data());
    EXPECT_EQ(probe(4)->activations - before, 2);
    // Deferred deletions are not carried out by plain direct calls like these, so they are sent by
    // hand. The guarded pointer turning null then shows that the old combo was only waiting for
    // that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sender);
}

TEST_F(ShellTest, ToolsOpensTheExpenseSheetWithItsThreePages) {
    QStringList tabs;
    ui.answerModal([&](QDialog* dialog) {
        auto* sheet = static_cast<PropertySheet*>(dialog);
        for (int i = 0; i < sheet->pageCount(); ++i)
            tabs << sheet->tabs()->tabText(i);
        sheet->reject();
    });
    frame->OnCommand(cmd::ExpenseSettings);
    EXPECT_EQ(tabs, (QStringList{"Trips", "Item", "Title"}));
}

TEST_F(ShellTest, OnTheExpensePageBothSheetsEndWithTheSelfClosingDialog) {
    // The taps run 3, 4, 3, 4, so each is a real switch. The count is read after the tap, which
    // keeps the switch's own activation out of the difference.
    for (int command : {cmd::MainSettings, cmd::ExpenseSettings}) {
        for (int page : {3, 4}) {
            tap(page);
            const int before = probe(page)->activations;
            ui.answerModal([](QDialog* sheet) { sheet->reject(); });
            frame->OnCommand(command);
            // The sheet's end activates the page once; the self-closing dialog once more.
            EXPECT_EQ(probe(page)->activations - before, page == 4 ? 2 : 1)
                << command << " on page " << page;
        }
    }
    // Two commands on two pages make four sheets. The self-closing dialog is of another class and
    // does not add to this count.
    EXPECT_EQ(ui.modalClasses().count("PropertySheet"), 4);
    EXPECT_EQ(ui.unanswered(), 0); // the self-closing dialog never waits
}

TEST_F(ShellTest, ExitAndCtrlQEndWithCode18AndClosingTheWindowEndsToo_AllSave) {
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    const std::function<void()> ways[] = {
        [&] {
            for (QAction* action : shellWidgets().commandBar->menu()->actions()) {
                if (action->text() == "Exit")
                    action->trigger();
            }
        },
        [&] { QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier); },
        [&] { frame->close(); },
    };
    // In the order of the ways above: the Exit entry and Ctrl+Q end the event loop with 18,
    // closing the window ends it with 0.
    const int codes[] = {18, 18, 0};
    int city = 200;
    for (int i = 0; i < 3; ++i) {
        // Each round saves a new number, 201, 202 and 203, so a value left by the round before
        // cannot pass as saved.
        settings().city3 = ++city;
        // Put off by a zero timer, so that the way out is taken once exec() is running; an exit
        // asked for before that would not end the loop started afterwards.
        QTimer::singleShot(0, ways[i]);
        const int code = app.ExitInstance(QCoreApplication::exec());
        EXPECT_EQ(code, codes[i]);
        EXPECT_EQ(savedInt("city3"), city);
    }
}

TEST_F(ShellTest, AboutShowsTheVersionAndTheZoneData) {
    QString version, zoneLine = "unset", caption;
    ui.answerModal([&](QDialog* dialog) {
        auto* about = static_cast<Dialog*>(dialog);
        caption = about->windowTitle();
        version = about->itemText(ctl::AboutVersion);
        zoneLine = about->itemText(ctl::AboutLine);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame->OnCommand(cmd::About);
    EXPECT_EQ(version, "Roamwise V1.7 (b5038)");
    EXPECT_EQ(zoneLine, "time zones: " + DeviceZone::databaseVersion());
    EXPECT_EQ(caption, "Roamwise"); // a dialog without a caption of its own
    EXPECT_EQ(ui.unanswered(), 0);
}

TEST_F(ShellTest, HelpOpensTheShippedPageAtItsContents) {
    QUrl opened;
    HelpLauncher::setOpener([&](const QUrl& url, std::function<void()>) { opened = url; });
    frame->OnCommand(cmd::Help);
    HelpLauncher::setOpener({});
    EXPECT_EQ(opened.fragment(), "Main_Contents");
    // The URL names a file written out under the data root, so the copy on disk is read here and
    // not the built-in resource.
    QFile page(opened.toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.contains("id=\"Main_Contents\""));
    EXPECT_TRUE(opened.toLocalFile().startsWith(root()));
    // Every picture the page shows lies beside it, as shipped.
    const QDir folder = QFileInfo(page).dir();
    int pictures = 0;
    for (const QRegularExpressionMatch& image :
         QRegularExpression(QStringLiteral("<img src=\"([^\"]+)\"")).globalMatch(text)) {
        QFile shipped(":/help/" + image.captured(1));
        QFile written(folder.filePath(image.captured(1)));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << image.captured(1).toStdString();
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << image.captured(1).toStdString();
        EXPECT_EQ(written.readAll(), shipped.readAll()) << image.captured(1).toStdString();
        ++pictures;
    }
    // Keeps the loop from passing without work, should the pattern stop matching the page's image
    // tags.
    EXPECT_GE(pictures, 6);
}

// Visibility is tested because a closed window can remain among the top-level widgets. Null means
// that no help window is showing.
QTextBrowser* helpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* browser = qobject_cast<QTextBrowser*>(window); browser && browser->isVisible())
            return browser;
    }
    return nullptr;
}

// Clicks the first link to target in the browser's text.
void clickLink(QTextBrowser* browser, const QString& target) {
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its next
    // line.
    QTextCursor cursor(browser->document());
    while (!cursor.atEnd()) {
        cursor.movePosition(QTextCursor::NextCharacter);
        // charFormat() describes the character before the cursor, so the walk stops just behind
        // the first letter of the link.
        if (cursor.charFormat().anchorHref() == target)
            break;
    }
    ASSERT_FALSE(cursor.atEnd()) << target.toStdString();
    browser->setTextCursor(cursor);
    browser->ensureCursorVisible();
    QApplication::processEvents();
    // Inside the link's first or second letter, wherever the cursor stopped.
    const QPoint at = browser->cursorRect(cursor).center() + QPoint(3, 0);
    ASSERT_EQ(browser->anchorAt(at).toStdString(), target.toStdString());
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(ShellTest, WithoutABrowserTheHelpOpensInTheProgramWithWorkingLinks) {
    // From the menu as from F1; the browser fails only after it was asked, as a desktop
    // opener that finds no browser does.
    std::function<void()> failLater;
    // Keeps the failure callback instead of calling it, so that the test decides when the browser
    // is reported as missing.
    HelpLauncher::setOpener([&](const QUrl&, std::function<void()> failed) { failLater = failed; });
    QMenu* menu = shellWidgets().commandBar->menu();
    QAction* help = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == "Help")
            help = action;
    ASSERT_TRUE(help) << "no Help in the Tools menu";
    help->trigger();
    QCoreApplication::processEvents();
    HelpLauncher::setOpener({});
    ASSERT_TRUE(failLater);
    // Nothing may open while the outcome is still unknown; the window appears only after the
    // callback below.
    EXPECT_FALSE(helpWindow());
    failLater();
    QTextBrowser* browser = helpWindow();
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->source().fragment(), "Main_Contents");
    EXPECT_TRUE(browser->toPlainText().startsWith("Roamwise Help"));
    browser->resize(300, 200); // small, so that a link moves the view
    QApplication::processEvents();
    clickLink(browser, "#Keys");
    EXPECT_EQ(browser->source().fragment().toStdString(), "Keys");
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    clickLink(browser, "#Main_Contents");
    EXPECT_EQ(browser->source().fragment().toStdString(), "Main_Contents");
    EXPECT_LT(browser->verticalScrollBar()->value(), 10); // the heading's own margin
    QTest::keyClick(browser, Qt::Key_Escape);
    EXPECT_FALSE(helpWindow());
}

TEST_F(ShellTest, HelpThatCannotBeWrittenOutStillOpensInTheProgram) {
    // A folder where the page would be written: no file to hand to a browser.
    ASSERT_TRUE(QDir().mkpath(host("\\Windows\\Roamwise.htm")));
    bool asked = false;
    HelpLauncher::setOpener([&](const QUrl&, std::function<void()>) { asked = true; });
    frame->OnCommand(cmd::Help);
    HelpLauncher::setOpener({});
    EXPECT_FALSE(asked);
    QTextBrowser* browser = helpWindow();
    ASSERT_TRUE(browser);
    // With no file written, the page is shown straight from the program's resources and still
    // opens at the same heading.
    EXPECT_EQ(browser->source().scheme().toStdString(), "qrc");
    EXPECT_EQ(browser->source().fragment().toStdString(), "Main_Contents");
    EXPECT_TRUE(browser->toPlainText().startsWith("Roamwise Help"));
    browser->close();
}

// The pages the frame has built, by index.
QList<int> builtPages() {
    // Looks at the shared page table, which belongs to the app started last. After a second app
    // has started, the fixture's own page 0 no longer shows up here.
    QList<int> built;
    for (int i = 0; i < kPageCount; ++i) {
        if (shellWidgets().pageViews[i])
            built << i;
    }
    return built;
}

TEST_F(ShellTest, StoredLastPageIsShownAtStartAndNoOtherPageIsBuilt) {
    Registry::writeInt(CTravelUtil::section(), "lastPage", 3);
    CRoamApp second;
    ASSERT_TRUE(second.InitInstance());
    EXPECT_EQ(shellState().currentPage, 3);
    EXPECT_EQ(second.frame()->GetActiveView()->pageIndex(), 3);
    EXPECT_TRUE(second.frame()->pageBar()->strip()->button(3)->isPressed);
    EXPECT_FALSE(second.frame()->pageBar()->strip()->button(0)->isPressed);
    EXPECT_EQ(builtPages(), QList<int>{3});
    EXPECT_EQ(probe(3)->initialUpdates, 1);
    EXPECT_EQ(probe(3)->activations, 1);
}

TEST_F(ShellTest, TheRequestedPageIsTheOnlyOneBuiltAtStart) {
    // Stored as 4 so that a case which ignored its arguments would show page 4. The order is: an
    // explicit page, then the alarm start, then the stored page.
    Registry::writeInt(CTravelUtil::section(), "lastPage", 4);
    const struct {
        QStringList arguments;
        int page;
    } cases[] = {
        {{"roamwise", "--page", "2"}, 2},
        {{"roamwise", TimedStart::kStartArgument}, 0}, // an alarm start shows the clock
        {{"roamwise", "--page", "1", TimedStart::kStartArgument}, 1},
        {{"roamwise"}, 4},
    };
    for (const auto& c : cases) {
        CRoamApp second;
        ASSERT_TRUE(second.InitInstance(CommandLine::parse(c.arguments)));
        EXPECT_EQ(builtPages(), QList<int>{c.page}) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(second.frame()->GetActiveView(), shellWidgets().pageViews[c.page]);
        EXPECT_EQ(pressedButtons(), QList<int>{0}); // the fixture's own frame, untouched
        EXPECT_TRUE(second.frame()->pageBar()->strip()->button(c.page)->isPressed);
    }
}

// The alarms ring from the start whichever page is shown; the clock page, built when it is
// first shown, draws the ringing and silences it.
TEST_F(ShellTest, AnAlarmRingsOnAnotherPageWithoutTheClockPageAndHandsOverToIt) {
    // Both recorders are set up before the second app starts, so they are there for the first
    // sound and the first wake-up request.
    RecordingSound sound;
    RecordingTimedStart starts;
    const QString section = CTravelUtil::section();
    Registry::writeInt(section, "lastPage", 4);
    Registry::writeInt(section, "city1", cityNamed("Taipei"));
    Registry::writeInt(section, "chkAlarm", 1);
    Registry::writeInt(section, "alarm_hr", 10);
    Registry::writeInt(section, "alarm_min", 0);
    Registry::writeString(section, "alarm", "alarm4.wav");
    CRoamApp second;
    ASSERT_TRUE(second.InitInstance());
    ASSERT_EQ(builtPages(), QList<int>{4});
    EXPECT_TRUE(alarmClock().ticking());

    // Four seconds past the alarm time of 10:00 in the home city's zone. The timers are then fired
    // by hand, so the test does not wait for real time.
    DeviceClock::pin(QDateTime(QDate(2003, 1, 15), QTime(10, 0, 4), QTimeZone("Asia/Taipei")));
    alarmClock().onTimer(timer::HomeClock);
    EXPECT_EQ(alarmClock().ringing().ringingAlarm(), 1);
    alarmClock().onTimer(timer::AlarmSound);
    ASSERT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(sound.started()[0].endsWith("/Windows/alarm4.wav"));
    EXPECT_FALSE(starts.requests().isEmpty()); // the next wake-up, as the ringing asks
    EXPECT_EQ(builtPages(), QList<int>{4});

    // A second start at the alarm shows the clock page, built now, still ringing.
    second.OnSecondStart({"roamwise", TimedStart::kStartArgument});
    EXPECT_EQ(builtPages(), (QList<int>{0, 4}));
    auto* clock = qobject_cast<CRoamView*>(second.frame()->GetActiveView());
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->ringing().isRinging());
    QCoreApplication::processEvents(); // painted once
    QTest::mouseClick(clock, Qt::LeftButton, {}, QPoint(120, 230));
    EXPECT_FALSE(alarmClock().ringing().isRinging());
    // The count is taken after the click and compared after one more sound tick, which would have
    // started another sound if the alarm were still ringing.
    const qsizetype sounded = sound.started().size();
    alarmClock().onTimer(timer::AlarmSound);
    EXPECT_EQ(sound.started().size(), sounded); // silenced
}

} // namespace
