#include "ExpenseGuiFixture.h"

#include "app/MainFrame.h"
#include "base/AtlasCounts.h"
#include "base/CityTable.h"
#include "expenses/ExpenseSummary.h"
#include "expenses/ui/ExpenseListView.h"
#include "pagekit/CommandBar.h"
#include "platform/TemplateFit.h"
#include "resources/Commands.h"

#include <QHeaderView>
#include <QProcess>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

namespace {

class ExpenseListViewTest : public ExpenseGuiFixture {
protected:
    void SetUp() override {
        ExpenseGuiFixture::SetUp();
        settings().lastTrip = 2;
        bus = addExpense(2, "Traffic", "Bus", 20000, "USD", "2003/05/07");
        taxi = addExpense(2, "Traffic", "taxi", 100000, "JPY", "2003/05/08");
        lunch = addExpense(2, "Food", "Lunch", 5000, "EUR", "2002/12/31");
        addExpense(1, "Food", "Dinner", 1000, "EUR");
    }
    void TearDown() override {
        delete frame;
        ExpenseGuiFixture::TearDown();
    }

    // The page as the frame shows it, with its command bar.
    void show() {
        frame = new CMainFrame;
        ASSERT_TRUE(frame->Create());
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        frame->ShowPage(4);
        view = qobject_cast<CExpenseListView*>(shellWidgets().pageViews[4]);
        ASSERT_TRUE(view);
    }
    QTreeView* list() const { return view->list(); }
    // The next entry dialog gets amount typed and is confirmed.
    void answerEntryWithAmount(const QString& amount) {
        ui.answerModal([amount](QDialog* dialog) {
            auto* d = static_cast<CExpenseEntryDlg*>(dialog);
            type(d->amountEdit(), amount);
            click(okButton(d));
        });
    }
    QStringList column(int c) const {
        QStringList out;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            out << view->model()->index(row, c).data().toString();
        return out;
    }
    QPoint rowPoint(int row) const {
        return list()->visualRect(view->model()->index(row, 0)).center();
    }
    void clickHeader(int section) {
        QHeaderView* header = list()->header();
        const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }

    CMainFrame* frame = nullptr;
    CExpenseListView* view = nullptr;
    qint32 bus = 0, taxi = 0, lunch = 0;
};

TEST_F(ExpenseListViewTest, ColumnsRowsAndTripList) {
    show();
    QHeaderView* header = list()->header();
    ASSERT_EQ(view->model()->columnCount(), 4);
    QStringList headers;
    for (int i = 0; i < 4; ++i)
        headers << view->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"Date", "Item", "Amount", "Currency"}));
    EXPECT_EQ(header->sectionSize(0), 40);
    EXPECT_EQ(header->sectionSize(1), 70);
    EXPECT_EQ(column(0), QStringList({"05/07", "05/08", "12/31"}));
    EXPECT_EQ(column(2), QStringList({"20.000", "100.000", "5.000"}));
    ASSERT_TRUE(shellWidgets().tripCombo);
    EXPECT_EQ(lines(shellWidgets().tripCombo), QStringList({"Paris", "Tokyo", "< NEW >"}));
    EXPECT_EQ(shellWidgets().tripCombo->currentText(), QStringLiteral("Tokyo"));

    // Choosing the other trip shows its expenses.
    choose(shellWidgets().tripCombo, 0);
    EXPECT_EQ(expenseSelection().currentTripId, 1);
    EXPECT_EQ(column(1), QStringList({"Dinner"}));
    // "< NEW >" opens the settings sheet and leaves the rows as they are.
    ui.answerModal([](QDialog* sheet) { sheet->reject(); });
    QTest::keyClick(shellWidgets().tripCombo, Qt::Key_End);
    QCoreApplication::processEvents(); // the sheet opens after the combo's own signal
    EXPECT_EQ(ui.modalClasses().size(), 1);
    EXPECT_EQ(column(1), QStringList({"Dinner"}));
}

// From the first start (the default columns and widths) the columns fit the page beside a
// vertical scroll bar, each header and cell of a usual trip shown whole.
TEST_F(ExpenseListViewTest, TheDefaultColumnsFitThePage) {
    settings().field = Settings().field;
    settings().fieldwidth = Settings().fieldwidth;
    for (int i = 0; i < 30; ++i) // enough for a scroll bar
        addExpense(2, "Food", "Dinner", 1234560, "EUR", "2003/12/31");
    show();
    QApplication::processEvents();
    EXPECT_TRUE(list()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(list()->horizontalScrollBar()->isVisible());
    for (const TextOverflow& overflow : textOverflows(list()))
        ADD_FAILURE() << overflow.text.toStdString() << " needs " << overflow.width << " more";
}

// A column shown later takes the usual width, but never less than its heading needs.
TEST_F(ExpenseListViewTest, NarrowStoredColumnsStillShowTheirHeadings) {
    settings().field = QStringLiteral("5610");
    settings().fieldwidth = QStringLiteral("40,40,10,70");
    show();
    QApplication::processEvents();
    ASSERT_EQ(list()->model()->columnCount(), 4);
    QStringList cut;
    for (int i = 0; i < list()->model()->columnCount(); ++i) {
        if (list()->header()->sectionSizeHint(i) > list()->columnWidth(i))
            cut << list()->model()->headerData(i, Qt::Horizontal).toString();
    }
    EXPECT_EQ(cut, QStringList());
}

TEST_F(ExpenseListViewTest, SortingByColumnClicks) {
    show();
    clickHeader(2); // Amount: by value
    EXPECT_EQ(column(2), QStringList({"5.000", "20.000", "100.000"}));
    clickHeader(2);
    EXPECT_EQ(column(2), QStringList({"100.000", "20.000", "5.000"}));
    clickHeader(0); // Date: by the whole day, the 2002 expense first
    EXPECT_EQ(column(0), QStringList({"12/31", "05/07", "05/08"}));
    clickHeader(1); // Item: by character value, upper case first
    EXPECT_EQ(column(1), QStringList({"Bus", "Lunch", "taxi"}));
    clickHeader(1);
    EXPECT_EQ(column(1), QStringList({"taxi", "Lunch", "Bus"}));
    clickHeader(2);
    EXPECT_EQ(column(2), QStringList({"5.000", "20.000", "100.000"}));
}

// The rows hold the expenses' values; their texts are made for the columns shown.
TEST_F(ExpenseListViewTest, CellsAreMadeForTheColumnsTheModelHasNow) {
    show();
    view->model()->reset(ExpenseColumns(QStringLiteral("064"), QString()), view->model()->rows());
    EXPECT_EQ(column(0), QStringList({"Traffic", "Traffic", "Food"}));
    EXPECT_EQ(column(1), QStringList({"Cash", "Cash", "Cash"}));
    EXPECT_EQ(column(2), QStringList({"n", "n", "n"}));
    EXPECT_FALSE(view->model()->index(0, 3).data().isValid()); // no fourth column
}

// The texts of the rows in sight, top to bottom, in column c.
QStringList shownTexts(QTreeView* list, int c) {
    QStringList texts;
    const int x = list->header()->sectionViewportPosition(c) + 2;
    for (int y = 1; y < list->viewport()->height();) {
        const QModelIndex index = list->indexAt(QPoint(x, y));
        if (!index.isValid())
            break;
        texts << index.data().toString();
        y = list->visualRect(index).bottom() + 1;
    }
    return texts;
}

TEST_F(ExpenseListViewTest, RowsInSightReadTheirExpensesAfterScrollingAndSorting) {
    for (int i = 1; i <= 300; ++i)
        addExpense(2, "Food", QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')),
                   i * 1001 + 3, i % 2 ? QStringLiteral("USD") : QStringLiteral("JPY"),
                   QStringLiteral("2004/%1/%2")
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
    show();
    ASSERT_EQ(view->model()->rowCount(), 303);
    list()->scrollToBottom();
    QCoreApplication::processEvents();
    QStringList items = shownTexts(list(), 1);
    ASSERT_GE(items.size(), 3);
    EXPECT_EQ(items.last(), QStringLiteral("Item 300"));
    EXPECT_EQ(shownTexts(list(), 2).last(), QStringLiteral("300.303"));
    EXPECT_EQ(shownTexts(list(), 3).last(), QStringLiteral("JPY"));
    EXPECT_EQ(shownTexts(list(), 0).last(), QStringLiteral("01/21"));

    clickHeader(2); // Amount, smallest first
    list()->scrollToTop();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(list(), 2).mid(0, 5),
              QStringList({"1.004", "2.005", "3.006", "4.007", "5.000"}));
    EXPECT_EQ(shownTexts(list(), 1).mid(0, 5),
              QStringList({"Item 001", "Item 002", "Item 003", "Item 004", "Lunch"}));
    list()->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(list(), 2).last(), QStringLiteral("300.303"));
    clickHeader(2); // largest first
    list()->scrollToTop();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(list(), 1).mid(0, 2), QStringList({"Item 300", "Item 299"}));
    EXPECT_EQ(shownTexts(list(), 2).mid(0, 2), QStringList({"300.303", "299.302"}));
    EXPECT_EQ(shownTexts(list(), 0).first(), QStringLiteral("01/21"));
}

TEST_F(ExpenseListViewTest, ShortTapSelectsHoldOpensTheMenu) {
    show();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowPoint(1));
    QTest::qWait(300);
    EXPECT_TRUE(ui.menus().isEmpty());
    EXPECT_EQ(list()->currentIndex().row(), 1);

    ui.answerMenu(cmd::ExpenseDelete);
    ui.answerBox(id::Yes);
    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, rowPoint(0));
    // Held: the menu comes once the 200 ms have passed, however busy the machine is.
    for (int waited = 0; ui.menus().isEmpty() && waited < 10000; waited += 50)
        QTest::qWait(50);
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, rowPoint(0));
    ASSERT_EQ(ui.menus().size(), 1);
    EXPECT_EQ(ui.menus()[0], QStringList({"Modify (Detail)", "Delete"}));
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("Are You Sure?"));
    EXPECT_EQ(column(1), QStringList({"taxi", "Lunch"}));

    // A right click opens the menu at once; Modify runs the entry dialog on that row.
    ui.answerMenu(cmd::ExpenseModify);
    ui.answerModal([](QDialog* dialog) {
        EXPECT_EQ(static_cast<CExpenseEntryDlg*>(dialog)->itemCombo()->currentText(),
                  QStringLiteral("Lunch"));
        dialog->reject();
    });
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowPoint(1));
    EXPECT_EQ(ui.menus().size(), 2);
    EXPECT_EQ(ui.modalClasses(), QStringList({"CExpenseEntryDlg"}));

    // The menu key opens the menu of the selected row.
    ui.answerMenu(0);
    list()->setCurrentIndex(view->model()->index(0, 0));
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Menu);
    EXPECT_EQ(ui.menus().size(), 3);

    // A double click opens it too, without a menu.
    ui.answerModal([](QDialog* dialog) {
        EXPECT_EQ(static_cast<CExpenseEntryDlg*>(dialog)->itemCombo()->currentText(),
                  QStringLiteral("taxi"));
        dialog->reject();
    });
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowPoint(0));
    QTest::qWait(300);
    EXPECT_EQ(ui.menus().size(), 3);
    EXPECT_EQ(ui.modalClasses().size(), 2);
}

TEST_F(ExpenseListViewTest, KeysAddOpenAndDelete) {
    show();
    list()->setFocus();
    list()->setCurrentIndex(view->model()->index(2, 0));
    ui.answerBox(id::No);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(column(1).size(), 3); // No keeps it
    ui.answerBox(id::Yes);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(column(1), QStringList({"Bus", "taxi"}));

    // Enter opens the selected expense; the dialog's store comes back as wm::ExpenseStored.
    list()->setCurrentIndex(view->model()->index(0, 0));
    answerEntryWithAmount(QStringLiteral("7"));
    QTest::keyClick(list(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(column(2), QStringList({"7.000", "100.000"}));

    // Insert and Ctrl+N (a frame command) add an expense.
    answerEntryWithAmount(QStringLiteral("1"));
    QTest::keyClick(list(), Qt::Key_Insert);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(column(2).size(), 3);
    answerEntryWithAmount(QStringLiteral("2"));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(column(2).size(), 4);
    EXPECT_EQ(ui.modalClasses().size(), 3);
}

// The keys as the window delivers them, to whatever has the keyboard.
TEST_F(ExpenseListViewTest, TheListHasTheKeysAgainWhenTheEntryDialogCloses) {
    show();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    QWindow* window = frame->windowHandle();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowPoint(1)); // taxi
    choose(shellWidgets().tripCombo, 1); // Tokyo again, from the trip list
    answerEntryWithAmount(QStringLiteral("1"));
    click(shellWidgets().commandBar->toolButtons()[0]); // New
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(view);
    ASSERT_EQ(column(1).size(), 4);
    // The dialog is gone and the window active again.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));

    // Enter opens the expense that was selected, Delete deletes it, Insert adds one.
    answerEntryWithAmount(QStringLiteral("7"));
    QTest::keyClick(window, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(ui.modalClasses().size(), 2);
    EXPECT_TRUE(column(2).contains(QStringLiteral("7.000"))) << column(2).join(' ').toStdString();
    EXPECT_FALSE(column(2).contains(QStringLiteral("100.000")));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    ui.answerBox(id::Yes);
    QTest::keyClick(window, Qt::Key_Delete);
    EXPECT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(column(1).size(), 3);
    EXPECT_FALSE(column(2).contains(QStringLiteral("7.000")));
    answerEntryWithAmount(QStringLiteral("2"));
    QTest::keyClick(window, Qt::Key_Insert);
    QCoreApplication::sendPostedEvents(view);
    EXPECT_EQ(ui.modalClasses().size(), 3);
    EXPECT_EQ(column(1).size(), 4);
}

TEST_F(ExpenseListViewTest, SummaryAndNoTrip) {
    show();
    for (int city = 0; city < kCityCount; ++city) {
        if (CurrencyIndexOfCode(CityCurrencyCode(city)) < 0)
            settings().MyHomeCCity = city;
    }
    const QString home = HomeCurrencyCode();
    ASSERT_LT(CurrencyIndexOfCode(home), 0);
    // A home currency not in the table converts at the first entry (USD, rate 1).
    // The toolbar's second button.
    ASSERT_EQ(shellWidgets().commandBar->toolButtons().size(), 2);
    click(shellWidgets().commandBar->toolButtons()[1]);
    QCoreApplication::processEvents(); // commands reach the frame queued
    ASSERT_EQ(ui.boxes().size(), 1);
    EXPECT_EQ(ui.boxes()[0].caption, QStringLiteral("Summary"));
    EXPECT_EQ(
        ui.boxes()[0].text,
        QStringLiteral("Traffic\t%1 21.00\r\nFood\t\t%1 2.50\r\n---------\r\nTotal = %1 23.50")
            .arg(home));
    EXPECT_EQ(ui.boxes()[0].type, mb::Ok | mb::IconInformation);

    ASSERT_TRUE(DeleteTrip(QStringLiteral("Paris")));
    ASSERT_TRUE(DeleteTrip(QStringLiteral("Tokyo")));
    view->OnActivateView();
    EXPECT_EQ(lines(shellWidgets().tripCombo), QStringList({"< NEW >"}));
    EXPECT_TRUE(view->model()->rows().isEmpty());
    EXPECT_TRUE(ui.modalClasses().isEmpty()); // no sheet forced open
    click(shellWidgets().commandBar->toolButtons()[0]);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.boxes().last().text,
              QStringLiteral("Please create a new Trip (Tools > Travel Expense Settings...)."));
}

TEST_F(ExpenseListViewTest, TapsKeepTheColumnWidths) {
    show();
    QHeaderView* header = list()->header();
    // Dragging the edge between Item and Amount.
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 10, y));
    QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 20, y));
    EXPECT_EQ(settings().fieldwidth, QStringLiteral("40,90,70,70,"));
    // Rebuilt columns take the kept widths, and a tap keeps them again.
    shellState().dataChanged = 1;
    view->OnActivateView();
    EXPECT_EQ(header->sectionSize(1), 90);
    settings().fieldwidth.clear();
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowPoint(0));
    EXPECT_EQ(settings().fieldwidth, QStringLiteral("40,90,70,70,"));
}

TEST_F(ExpenseListViewTest, ChangesFromTheTerminalShowAtTheNextActivation) {
    show();
    QProcess roamwise;
    roamwise.start(QStringLiteral(ROAMWISE_BINARY),
                   {"--home", root(), "add-expense", "Tokyo", "3.5", "USD", "Food", "Snack"});
    ASSERT_TRUE(roamwise.waitForFinished(30000));
    ASSERT_EQ(roamwise.exitCode(), 0) << roamwise.readAllStandardError().toStdString();
    EXPECT_EQ(column(1).size(), 3);
    view->OnActivateView();
    EXPECT_EQ(column(1), QStringList({"Bus", "taxi", "Lunch", "Snack"}));
}

} // namespace
