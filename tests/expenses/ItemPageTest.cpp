/*
 * Checks the Item page of the settings sheet, where the items list follows the category selected
 * in the other list. SetUp seeds the store, and onItems runs the sheet, taps the page's tab and
 * hands the page to the test's steps, which read the lists while the sheet is up. What was stored
 * is read back with ReadItems and ReadCategories once onItems has returned. Renames and questions
 * are answered in advance, before the tap or key that raises them.
 */
#include "SheetFixture.h"

#include "expenses/ExpenseSetup.h"
#include "expenses/ui/ExpItem.h"
#include "seeding/Seeding.h"

namespace {

// Ids count within one page only: 1017 is the category list here and the trip list on the Trips
// page.
constexpr int kCategoryName = 1000, kAddCategory = 1007, kCategories = 1017, kRenameCategory = 1005,
              kDeleteCategory = 1003, kItemName = 1040, kAddItem = 1006, kItems = 1004,
              kRenameItem = 1002, kDeleteItem = 1001;

class ItemPageTest : public SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        // Comes after the base SetUp, which resets the sheet's state. Leaves category 1, Traffic,
        // with the items 2, Bus, and 3, Taxi.
        SeedDatabases();
    }
    // Runs the sheet (as "< NEW >" opens it) with the Item page shown.
    void onItems(const std::function<void(CExpItem*)>& act) {
        runSheet(false, [&](PropertySheet& sheet) { act(show<CExpItem>(sheet, 1)); });
    }
    // The numbers, kept in each line's user data, tell whether a line is still the same record
    // when its text has changed.
    static QList<int> ids(const QListWidget* lines) {
        QList<int> out;
        for (int i = 0; i < lines->count(); ++i)
            out << lines->item(i)->data(Qt::UserRole).toInt();
        return out;
    }
};

TEST_F(ItemPageTest, ShowsTheSeededCategoryWithItsItems) {
    onItems([&](CExpItem* page) {
        QListWidget* categories = list(page, kCategories);
        EXPECT_EQ(texts(categories), QStringList{"Traffic"});
        EXPECT_EQ(ids(categories), QList<int>{1});
        EXPECT_EQ(selected(categories), "Traffic");
        // The extra parentheses keep the macro from taking the comma in the braces as one between
        // its arguments.
        EXPECT_EQ(texts(list(page, kItems)), (QStringList{"Bus", "Taxi"}));
        EXPECT_EQ(ids(list(page, kItems)), (QList<int>{2, 3}));
        EXPECT_EQ(qobject_cast<QPushButton*>(page->item(kRenameItem))->text(), "Rename");
    });
}

TEST_F(ItemPageTest, AddingACategorySelectsTheFirstAndTheItemsFollowTheSelection) {
    onItems([&](CExpItem* page) {
        QListWidget* categories = list(page, kCategories);
        QListWidget* items = list(page, kItems);
        type(page, kCategoryName, "Food");
        QTest::keyClick(edit(page, kCategoryName), Qt::Key_Return);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(texts(categories), (QStringList{"Traffic", "Food"}));
        EXPECT_EQ(selected(categories), "Traffic");
        EXPECT_EQ(texts(items), (QStringList{"Bus", "Taxi"}));
        EXPECT_EQ(edit(page, kCategoryName)->text(), QString());

        tapLine(categories, 1);
        EXPECT_TRUE(texts(items).isEmpty());
        // Item names are unique over every category, in exact letter case.
        type(page, kItemName, "Taxi");
        tap(page, kAddItem);
        EXPECT_EQ(boxTexts(), QStringList{"Duplicate item name"});
        type(page, kItemName, "Meal");
        QTest::keyClick(edit(page, kItemName), Qt::Key_Enter);
        EXPECT_EQ(texts(items), QStringList{"Meal"});
        // Items and categories are numbered apart: Food is category 2 although Bus is item 2, and
        // Meal follows Taxi's 3.
        EXPECT_EQ(ids(items), QList<int>{4});
        EXPECT_EQ(edit(page, kItemName)->text(), "Meal"); // kept for the next one

        // A duplicate category name is refused and stays in the field.
        type(page, kCategoryName, "Food");
        tap(page, kAddCategory);
        // boxTexts() keeps the earlier message, so the second one is at index 1.
        EXPECT_EQ(boxTexts().value(1), "Duplicate category name");
        EXPECT_EQ(edit(page, kCategoryName)->text(), "Food");
        EXPECT_EQ(categories->count(), 2);
        tapLine(categories, 0);
        EXPECT_EQ(texts(items), (QStringList{"Bus", "Taxi"}));
    });
    EXPECT_EQ(ReadItems(2).value(0).name, "Meal");
}

TEST_F(ItemPageTest, RenamesKeepTheLineAndItsNumber) {
    ASSERT_EQ(AddCategory("Food"), SetupResult::Done);
    onItems([&](CExpItem* page) {
        QListWidget* categories = list(page, kCategories);
        QListWidget* items = list(page, kItems);
        // Another category's name is accepted for a category.
        tapLine(categories, 1);
        answerRename("Traffic");
        tap(page, kRenameCategory);
        EXPECT_EQ(renameOffered, "Food");
        EXPECT_EQ(texts(categories), (QStringList{"Traffic", "Traffic"}));
        // Equal names are told apart by their numbers, which a rename leaves alone.
        EXPECT_EQ(ids(categories), (QList<int>{1, 2}));
        // An item takes no name another item has.
        tapLine(categories, 0);
        tapLine(items, 1);
        answerRename("Bus");
        // The dialog closes even for a duplicate, and the line stays selected, so F2 below renames
        // it without another tap.
        tap(page, kRenameItem);
        EXPECT_EQ(boxTexts(), QStringList{"Duplicate item name"});
        answerRename("Cab");
        QTest::keyClick(items, Qt::Key_F2);
        EXPECT_EQ(texts(items), (QStringList{"Bus", "Cab"}));
        EXPECT_EQ(ids(items), (QList<int>{2, 3}));
    });
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_EQ(ReadItems(1).value(1).name, "Cab");
    EXPECT_EQ(ReadCategories().value(1).name, "Traffic");
}

TEST_F(ItemPageTest, DeletingACategoryTakesItsItemsAndDeleteKeysAsk) {
    qint32 food = 0;
    ASSERT_EQ(AddCategory("Food", &food), SetupResult::Done);
    ASSERT_EQ(AddItem(food, "Meal"), SetupResult::Done);
    onItems([&](CExpItem* page) {
        QListWidget* categories = list(page, kCategories);
        QListWidget* items = list(page, kItems);
        tapLine(items, 0);
        ui.answerBox(id::Yes);
        QTest::keyClick(items, Qt::Key_Delete);
        EXPECT_EQ(texts(items), QStringList{"Taxi"});
        ui.answerBox(id::No);
        // Traffic is selected since the sheet opened, and No leaves it with its remaining item.
        tap(page, kDeleteCategory);
        EXPECT_EQ(categories->count(), 2);
        ui.answerBox(id::Yes);
        QTest::keyClick(categories, Qt::Key_Delete);
        // With Traffic gone the page moves on to Food and shows its item.
        EXPECT_EQ(texts(categories), QStringList{"Food"});
        EXPECT_EQ(texts(items), QStringList{"Meal"});
        // Add an item with no category selected: nothing.
        categories->clearSelection();
        type(page, kItemName, "Tram");
        tap(page, kAddItem);
        tap(page, kDeleteItem);
    });
    // The three questions: Bus, then Traffic twice. Add and delete without a selection raise no
    // box.
    EXPECT_EQ(ui.boxes().size(), 3);
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_TRUE(ReadItems(1).isEmpty());
    EXPECT_EQ(ReadItems(food).size(), 1);
}

} // namespace
