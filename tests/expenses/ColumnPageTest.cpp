/*
 * Drives the column page of the property sheet with real mouse and key events and checks the
 * column settings it leaves behind. SetUp seeds three settings strings, onColumns opens the sheet
 * and hands the page to a test's lambda, and then clicks OK or Cancel. Row order and ticks are
 * therefore checked inside the lambda, while the page is up, and the stored settings after
 * onColumns returns. The tap helpers aim by row position, so a tap must count rows in the order
 * left by the taps before it.
 */
#include "SheetFixture.h"

#include "expenses/ui/ExpField.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace {

class ColumnPageTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // A digit is a column id: 5 Date, 1 Item, 2 Amount, 3 Currency, 0 Category, 4 Receipt, 6
        // Payment Method. field holds the ticked ids in display order, fieldlist all seven in page
        // order, and fieldwidth is matched to field by position, so Date has 40 here.
        settings().field = "5123";
        settings().fieldlist = "5123046";
        settings().fieldwidth = "40,70,70,70,70,70,70";
    }
    // Runs the sheet from Tools with the column page shown; OK or Cancel ends it.
    void onColumns(bool confirm, const std::function<void(CExpField*)>& act) {
        runSheet(true, [&](PropertySheet& sheet) {
            act(show<CExpField>(sheet, 2));
            sheet.findChild<QDialogButtonBox*>()
                ->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
    }
    // "Name+" for a ticked line.
    static QStringList lines(CExpField* page) {
        QStringList out;
        QTreeWidget* list = page->list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* line = list->topLevelItem(i);
            out << line->text(1) + (line->checkState(0) == Qt::Checked ? "+" : "");
        }
        return out;
    }
    static void tapCell(CExpField* page, int row, int column) {
        QTreeWidget* list = page->list();
        const QRect cell = list->visualItemRect(list->topLevelItem(row));
        // Section positions and item rectangles are both in viewport coordinates, and the viewport
        // is the widget that receives the mouse events, so the click is sent there and not to the
        // tree itself.
        const int x = list->header()->sectionViewportPosition(column) +
                      list->header()->sectionSize(column) / 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    }
    // The check box of a line, where the style draws it.
    static void tapCheckBox(CExpField* page, int row) {
        QTreeWidget* list = page->list();
        const QRect cell = list->visualItemRect(list->topLevelItem(row));
        const int x = list->header()->sectionViewportPosition(0) + 4 + 6;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, cell.center().y()));
    }
};

TEST_F(ColumnPageTest, DefaultsShowTheFourColumnsFirst) {
    onColumns(false, [&](CExpField* page) {
        EXPECT_EQ(lines(page), (QStringList{"Date+", "Item+", "Amount+", "Currency+", "Category",
                                            "Receipt", "Payment Method"}));
        QTreeWidget* list = page->list();
        EXPECT_EQ(list->headerItem()->text(1), "Title");
        EXPECT_EQ(list->headerItem()->text(2), "Move");
        EXPECT_EQ(list->topLevelItem(0)->text(2), "^");
        EXPECT_EQ(list->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 5);
        const int unit = list->viewport()->width() / 20;
        EXPECT_EQ(list->columnWidth(1), 12 * unit);
        EXPECT_EQ(qobject_cast<QLabel*>(page->item(1021))->text(),
                  "Set Column Display and Priority \nfor Travel Expenses");
        EXPECT_TRUE(page->item(1000)->isHidden());
    });
}

TEST_F(ColumnPageTest, TappingANameMovesItUpWithItsTick) {
    onColumns(true, [&](CExpField* page) {
        tapCell(page, 0, 1); // the first line stays
        tapCell(page, 4, 2); // Category above Currency: the tap on "^"
        EXPECT_EQ(lines(page), (QStringList{"Date+", "Item+", "Amount+", "Category", "Currency+",
                                            "Receipt", "Payment Method"}));
        EXPECT_EQ(page->list()->currentItem()->text(1), "Category");
        tapCell(page, 2, 1); // Amount above Item
        EXPECT_EQ(lines(page), (QStringList{"Date+", "Amount+", "Item+", "Category", "Currency+",
                                            "Receipt", "Payment Method"}));
    });
    // The page order is now Date, Amount, Item, Category, Currency, Receipt, Payment Method, which
    // gives 5210346; dropping the unticked 0, 4 and 6 leaves 5213.
    EXPECT_EQ(settings().field, "5213");
    EXPECT_EQ(settings().fieldlist, "5210346");
    // On OK the widths are rewritten for the ticked columns alone, with a comma after each, so
    // seven entries become four.
    EXPECT_EQ(settings().fieldwidth, "40,70,70,70,");
    EXPECT_EQ(shellState().dataChanged, 1);
}

TEST_F(ColumnPageTest, TheCheckBoxOnlyTicksAndCtrlUpMovesTheCurrentLine) {
    onColumns(true, [&](CExpField* page) {
        tapCheckBox(page, 4); // Category
        tapCheckBox(page, 0); // Date
        EXPECT_EQ(lines(page), (QStringList{"Date", "Item+", "Amount+", "Currency+", "Category+",
                                            "Receipt", "Payment Method"}));
        QTreeWidget* list = page->list();
        list->setCurrentItem(list->topLevelItem(1));
        // Ctrl+Up acts on the current line, and the line stays current as it moves: the second
        // press finds Item at row 0 and must change nothing.
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(lines(page).first(), "Item+");
        QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier); // already first
        EXPECT_EQ(lines(page).first(), "Item+");
    });
    EXPECT_EQ(settings().field, "1230");
    EXPECT_EQ(settings().fieldlist, "1523046");
    // Item had 70 at position 1, so it keeps 70 at the front; Category is new.
    EXPECT_EQ(settings().fieldwidth, "70,70,70,70,");
}

TEST_F(ColumnPageTest, UntickingEverythingStoresAnEmptyField) {
    onColumns(true, [&](CExpField* page) {
        for (int row = 0; row < 4; ++row)
            tapCheckBox(page, row);
    });
    EXPECT_EQ(settings().field, QString());
    // Ticks and order are stored apart, so the order survives even when nothing is ticked.
    EXPECT_EQ(settings().fieldlist, "5123046");
}

TEST_F(ColumnPageTest, CancelOrAnUnseenPageLeavesTheSettings) {
    onColumns(false, [&](CExpField* page) { tapCell(page, 1, 1); });
    EXPECT_EQ(settings().field, "5123");
    EXPECT_EQ(settings().fieldlist, "5123046");
    // OK is clicked here without showing the column page. The seven widths without a trailing
    // comma show that nothing was rewritten.
    runSheet(true, [](PropertySheet& sheet) {
        sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(settings().fieldlist, "5123046");
    EXPECT_EQ(settings().fieldwidth, "40,70,70,70,70,70,70");
}

} // namespace
