/*
 * Exercises the Trips page of the settings sheet: adding, renaming, deleting and exporting trips,
 * and how the sheet ends. onTrips runs the sheet and hands over its first page; the list and field
 * are checked while it is up, the store with ReadTrips after it has closed.
 * expenseSelection().selectedName is shared with the Item page and the rename dialog and can hold
 * a name other than the selected trip's, so several tests plant or leave a wrong one to show that
 * the list's selection decides.
 */
#include "SheetFixture.h"

#include "expenses/ExpenseSetup.h"
#include "expenses/ui/NewTrip.h"
#include "platform/ShellService.h"
#include "seeding/Seeding.h"
#include "storage/ExpenseDb.h"

#include <QDialogButtonBox>
#include <QLabel>

namespace {

constexpr int kName = 1006, kAdd = 1008, kTrips = 1017, kRename = 1001, kDelete = 1002,
              kExport = 1003, kHint = 1010;

class TripsPageTest : public SheetFixture {
protected:
    // Runs the sheet with the Trips page shown first.
    void onTrips(const std::function<void(CNewTrip*)>& act, bool withColumnPage = true) {
        // No tab is tapped: SetUp has reset the current page, so the sheet opens on page 0.
        runSheet(withColumnPage,
                 [&](PropertySheet& sheet) { act(qobject_cast<CNewTrip*>(sheet.page(0))); });
    }
    static QString hint(CNewTrip* page) { return qobject_cast<QLabel*>(page->item(kHint))->text(); }
};

TEST_F(TripsPageTest, WithoutTripsTheHintShowsAndExportAsksForATrip) {
    // The store has no trips yet, as SetUp seeds nothing here. Export then only shows a box, so no
    // answer for its dialog is queued.
    onTrips([&](CNewTrip* page) {
        EXPECT_EQ(hint(page), "Please create a new Trip (Tools > Travel Expense Settings...).");
        EXPECT_EQ(qobject_cast<QPushButton*>(page->item(kExport))->text(), "Export");
        tap(page, kExport);
        EXPECT_EQ(boxTexts(), QStringList{"Please select a trip."});
        type(page, kName, "Tokyo");
        tap(page, kAdd);
        EXPECT_EQ(hint(page), QString());
    });
}

TEST_F(TripsPageTest, EnterAddsInNameOrderNextTimeAndKeepsTheSheetOpen) {
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    ASSERT_EQ(AddTrip("Bangkok"), SetupResult::Done);
    onTrips([&](CNewTrip* page) {
        // The list is sorted by name when it is filled, though Tokyo was added first.
        EXPECT_EQ(texts(list(page, kTrips)), (QStringList{"Bangkok", "Tokyo"}));
        EXPECT_EQ(hint(page), QString());
        type(page, kName, "Osaka");
        QTest::keyClick(edit(page, kName), Qt::Key_Return);
        EXPECT_TRUE(page->isVisible()); // Enter added; it did not close the sheet
        // An added trip goes to the end of the open list; it takes its place in name order when
        // the trips are next read.
        EXPECT_EQ(texts(list(page, kTrips)), (QStringList{"Bangkok", "Tokyo", "Osaka"}));
        EXPECT_EQ(edit(page, kName)->text(), QString());
    });
    const QList<NamedRecord> trips = ReadTrips();
    ASSERT_EQ(trips.size(), 3);
    // Index 1 by name, between Bangkok and Tokyo, but number 3 as the third trip added.
    EXPECT_EQ(trips[1].name, "Osaka");
    EXPECT_EQ(trips[1].id, 3);
}

TEST_F(TripsPageTest, NamesThatCannotBeStoredAreToldAndNothingIsLost) {
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    onTrips([&](CNewTrip* page) {
        QListWidget* trips = list(page, kTrips);
        // Exact duplicate: told, and the field is cleared as after any add.
        type(page, kName, "Tokyo");
        tap(page, kAdd);
        EXPECT_EQ(boxTexts().value(0), "Duplicate trip name");
        EXPECT_EQ(edit(page, kName)->text(), QString());
        // Other letter case and surrounding blanks.
        type(page, kName, "  tokyo  ");
        tap(page, kAdd);
        // The blanks around the name are cut off, and names are compared in exact letter case, so
        // "tokyo" is a new trip beside "Tokyo".
        EXPECT_EQ(texts(trips), (QStringList{"Tokyo", "tokyo"}));
        // Blanks only: nothing happens.
        type(page, kName, "    ");
        tap(page, kAdd);
        EXPECT_EQ(trips->count(), 2);
        EXPECT_EQ(edit(page, kName)->text(), QString());
        // The longest name is taken; one over it is told and stays to be mended.
        type(page, kName, QString(kMaxNameLength + 1, u'x'));
        // 65 characters are refused and left in the field; one Backspace makes 64, which is
        // accepted.
        tap(page, kAdd);
        EXPECT_EQ(boxTexts().value(1), "A name can be at most 64 characters long.");
        EXPECT_EQ(edit(page, kName)->text().size(), kMaxNameLength + 1);
        QTest::keyClick(edit(page, kName), Qt::Key_Backspace);
        tap(page, kAdd);
        EXPECT_EQ(trips->item(2)->text(), QString(kMaxNameLength, u'x'));
        // A pasted tab: told, the text stays to be mended.
        edit(page, kName)->setText("New\tYork");
        tap(page, kAdd);
        EXPECT_EQ(boxTexts().value(2), "A name cannot contain tabs or line breaks.");
        EXPECT_EQ(edit(page, kName)->text(), "New\tYork");
        // Nothing visible, or a mark that turns the text around: told, kept to be mended.
        type(page, kName, "\u200B");
        // U+200B is a space of zero width: the text is not empty, yet nothing of it can be seen.
        tap(page, kAdd);
        EXPECT_EQ(boxTexts().value(3), "A name needs at least one visible character.");
        type(page, kName, "Tokyo\u202E");
        tap(page, kAdd);
        EXPECT_EQ(boxTexts().value(4),
                  "A name cannot contain marks that change the writing direction.");
        EXPECT_EQ(edit(page, kName)->text(), "Tokyo\u202E");
        // Tokyo, tokyo and the 64 letters; none of the refused names got into the list.
        EXPECT_EQ(trips->count(), 3);
    });
    EXPECT_EQ(ReadTrips().size(), 3);
}

TEST_F(TripsPageTest, RenameGoesThroughTheDialogAndKeepsTheTripsNumber) {
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    // Drops the calls made up to here, so that those found at the end come from this test's sheet
    // and dialogs.
    ShellService::clearCalls();
    onTrips([&](CNewTrip* page) {
        tapLine(list(page, kTrips), 0);
        EXPECT_EQ(expenseSelection().selectedName, "Tokyo");
        answerRename("東京");
        tap(page, kRename);
        EXPECT_EQ(renameOffered, "Tokyo");
        EXPECT_EQ(texts(list(page, kTrips)), QStringList{"東京"});
        EXPECT_EQ(expenseSelection().selectedName, "東京");
        // Cancelled, by button or Esc; blanks only; the same name with blanks: no change.
        for (const auto& [text, finish] :
             {std::pair{"Kyoto", Finish::Cancel}, std::pair{"Kyoto", Finish::Escape},
              std::pair{"   ", Finish::Ok}}) {
            // Each round needs an answer of its own, as one is used up per dialog. None of the
            // three adds a box, which the exact list of messages below confirms.
            answerRename(text, finish);
            tap(page, kRename);
            EXPECT_EQ(texts(list(page, kTrips)), QStringList{"東京"}) << text;
        }
        answerRename("Kyoto", Finish::Enter);
        QTest::keyClick(list(page, kTrips), Qt::Key_F2);
        EXPECT_EQ(texts(list(page, kTrips)), QStringList{"Kyoto"});
        // A name with a line break is refused with a message; the dialog keeps it.
        ui.answerModal([&](QDialog* dialog) {
            // answerRename does not fit here, as it expects the dialog to close at once.
            auto* field = qobject_cast<QLineEdit*>(static_cast<Dialog*>(dialog)->item(1000));
            field->selectAll();
            typeInto(field, "a\nb");
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(field->text(), "a\nb");
            // Ends the dialog that the refusal left open; the tap on Rename waits for that.
            QTest::keyClick(field, Qt::Key_Escape);
        });
        tap(page, kRename);
        EXPECT_EQ(boxTexts(), QStringList{"A name cannot contain tabs or line breaks."});
        EXPECT_EQ(texts(list(page, kTrips)), QStringList{"Kyoto"});
        // So is a name that would look blank.
        ui.answerModal([&](QDialog* dialog) {
            auto* field = qobject_cast<QLineEdit*>(static_cast<Dialog*>(dialog)->item(1000));
            field->selectAll();
            typeInto(field, "\u200B\u200D");
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            QTest::keyClick(field, Qt::Key_Escape);
        });
        tap(page, kRename);
        EXPECT_EQ(boxTexts().value(1), "A name needs at least one visible character.");
        EXPECT_EQ(texts(list(page, kTrips)), QStringList{"Kyoto"});
    });
    EXPECT_EQ(ui.unanswered(), 0);
    EXPECT_EQ(ReadTrips().value(0).name, "Kyoto");
    // After two renames the trip still has its first number, so expenses, which are stored with a
    // tripId, stay with it.
    EXPECT_EQ(ReadTrips().value(0).id, 1);
    EXPECT_FALSE(ShellService::calls().isEmpty()); // the dialog hid OK and raised the panel
}

TEST_F(TripsPageTest, ADeleteAfterARefusedRenameDeletesTheSelectedTrip) {
    ASSERT_EQ(AddTrip("Osaka"), SetupResult::Done);
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    onTrips([&](CNewTrip* page) {
        QListWidget* trips = list(page, kTrips);
        tapLine(trips, 1);
        answerRename("Osaka");
        tap(page, kRename);
        EXPECT_EQ(boxTexts(), QStringList{"Duplicate trip name"});
        EXPECT_EQ(texts(trips), (QStringList{"Osaka", "Tokyo"}));
        EXPECT_EQ(expenseSelection().selectedName, "Osaka"); // what the dialog left
        ui.answerBox(id::Yes);
        // Deletes by the selected line. Going by selectedName, now "Osaka", would remove the wrong
        // trip.
        tap(page, kDelete);
        EXPECT_EQ(texts(trips), QStringList{"Osaka"});
        EXPECT_EQ(selected(trips), QString());
    });
    EXPECT_EQ(ReadTrips().size(), 1);
    EXPECT_EQ(ReadTrips().value(0).name, "Osaka");
}

TEST_F(TripsPageTest, DeleteKeyAsksAndRemovesTheTripWithItsExpenses) {
    ASSERT_EQ(AddTrip("Osaka"), SetupResult::Done); // 1
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done); // 2
    CExpenseDb expense;
    expense.OpenOrCreate();
    for (int i = 1; i <= 4; ++i) {
        expense.expenseId = i;
        // Expenses 1 to 3 belong to Tokyo, number 2, and expense 4 to Osaka, number 1.
        expense.tripId = i <= 3 ? 2 : 1;
        ASSERT_TRUE(expense.WriteNew());
    }
    expense.Close();
    onTrips([&](CNewTrip* page) {
        QListWidget* trips = list(page, kTrips);
        tapLine(trips, 1);
        ui.answerBox(id::No);
        QTest::keyClick(trips, Qt::Key_Delete);
        EXPECT_EQ(trips->count(), 2);
        ui.answerBox(id::Yes);
        QTest::keyClick(trips, Qt::Key_Delete);
        EXPECT_EQ(texts(trips), QStringList{"Osaka"});
        // With no line selected Delete does nothing, whatever selectedName holds.
        expenseSelection().selectedName = "Osaka";
        // After the deletion no line is selected, so neither key nor button asks; the count of 2
        // boxes below proves it.
        QTest::keyClick(trips, Qt::Key_Delete);
        tap(page, kDelete);
        EXPECT_EQ(trips->count(), 1);
    });
    ASSERT_EQ(ui.boxes().size(), 2);
    EXPECT_EQ(ui.boxes()[1].text, "Are You Sure?");
    EXPECT_EQ(ui.boxes()[1].type, mb::YesNo | mb::IconQuestion);
    expense.OpenOrCreate();
    // The seeks give 0 when there is no record. One is left, expense 4 of the other trip.
    ASSERT_NE(expense.SeekFirst(), 0u);
    ASSERT_TRUE(expense.ReadCurrent());
    EXPECT_EQ(expense.expenseId, 4);
    EXPECT_EQ(expense.SeekNext(), 0u);
}

// The Item page leaves a category's new name in selectedName; the Trips page acts only on
// its own selection.
TEST_F(TripsPageTest, ACategoryRenamedToATripsNameDeletesNoTrip) {
    SeedDatabases(); // the trip Tokyo, the category Traffic
    runSheet(true, [&](PropertySheet& sheet) {
        // The category Traffic is selected when the page opens, so the rename needs no tap on a
        // line.
        auto* items = show<PropertyPage>(sheet, 1);
        answerRename("Tokyo");
        QTest::mouseClick(qobject_cast<QPushButton*>(items->item(1005)), Qt::LeftButton);
        EXPECT_EQ(expenseSelection().selectedName, "Tokyo");
        auto* trips = show<CNewTrip>(sheet, 0);
        // A Yes is ready although no question is expected: if one came up, the trip would go and
        // the checks would fail.
        ui.answerBox(id::Yes);
        tap(trips, kDelete);
        EXPECT_EQ(texts(list(trips, kTrips)), QStringList{"Tokyo"});
    });
    EXPECT_TRUE(ui.boxes().isEmpty());
    EXPECT_EQ(ReadTrips().size(), 1);
    EXPECT_EQ(ReadCategories().value(0).name, "Tokyo");
}

TEST_F(TripsPageTest, ExportTakesTheSelectedTrip) {
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    onTrips([&](CNewTrip* page) {
        tapLine(list(page, kTrips), 0);
        expenseSelection().selectedName = "Traffic"; // left by the Item page
        // No answer is given for the export dialog; that it opened, for the right trip, is enough
        // here.
        tap(page, kExport);
        EXPECT_EQ(expenseSelection().selectedName, "Tokyo");
    });
    EXPECT_TRUE(ui.boxes().isEmpty()); // no "Please select a trip."
    EXPECT_TRUE(ui.modalClasses().contains("CExportDlg"));
}

TEST_F(TripsPageTest, AReadOnlyStoreIsToldOnceAndTheListShowsWhatIsStored) {
    ASSERT_EQ(AddTrip("Tokyo"), SetupResult::Done);
    ObjectStore::reopen();
    // Lives to the end of the test, so the add, the rename and the delete all meet a read-only
    // file.
    ReadOnlyFile guard(ObjectStore::filePath());
    // The superuser, for one, can write to a read-only file, and the test would then prove
    // nothing.
    if (!guard.works())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    onTrips([&](CNewTrip* page) {
        QListWidget* trips = list(page, kTrips);
        type(page, kName, "Osaka");
        tap(page, kAdd);
        EXPECT_EQ(texts(trips), QStringList{"Tokyo"});
        EXPECT_EQ(edit(page, kName)->text(), "Osaka"); // kept, nothing typed is lost
        tapLine(trips, 0);
        answerRename("Kyoto");
        tap(page, kRename);
        EXPECT_EQ(texts(trips), QStringList{"Tokyo"});
        ui.answerBox(id::Yes);
        // The delete needs a selected line, whatever the failed rename did to the selection.
        tapLine(trips, 0);
        tap(page, kDelete);
        EXPECT_EQ(texts(trips), QStringList{"Tokyo"});
    });
    EXPECT_EQ(ui.boxes().size(), 2); // the store's one report and the question
    EXPECT_EQ(ReadTrips().size(), 1);
}

TEST_F(TripsPageTest, EscapeClosesTheSheetAsCancel) {
    int result = 0;
    ui.answerModal([](QDialog* dialog) {
        auto* sheet = static_cast<PropertySheet*>(dialog);
        // The key is sent to the list, not to the sheet, which has to receive it from there.
        QTest::keyClick(sheet->page(0)->item(kTrips), Qt::Key_Escape);
        EXPECT_FALSE(sheet->isVisible());
    });
    result = RunExpenseSheet(nullptr, false);
    EXPECT_EQ(result, id::Cancel);
    // Set even though the sheet was cancelled and nothing was edited; SetUp had it at 0.
    EXPECT_EQ(shellState().dataChanged, 1);
}

TEST_F(TripsPageTest, TheSheetHasThreePagesFromToolsAndTwoOtherwise) {
    for (const bool withColumnPage : {true, false}) {
        QStringList tabs;
        runSheet(withColumnPage, [&](PropertySheet& sheet) {
            EXPECT_EQ(sheet.windowTitle(), "Option");
            for (int i = 0; i < sheet.pageCount(); ++i)
                tabs << sheet.tabs()->tabText(i);
            sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        // The Title page is the one withColumnPage adds, and it comes last, so Trips and Item keep
        // the indexes 0 and 1.
        EXPECT_EQ(tabs, (withColumnPage ? QStringList{"Trips", "Item", "Title"}
                                        : QStringList{"Trips", "Item"}));
    }
}

} // namespace
