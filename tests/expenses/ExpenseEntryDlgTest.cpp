/*
 * Drives the expense entry dialog with keys and clicks, then compares what reached the store, the
 * settings and the message sink. runEntry takes -1 for a new expense or the id of a stored one,
 * runs the lambda as the user while the dialog is up, and delivers posted messages before it
 * returns. Each test starts with the trips Paris (1) and Tokyo (2, current) and the categories
 * Traffic (Bus, Taxi) and Food (Lunch). Dialogs within one test share the store, so later
 * expectations build on earlier runs. Amounts are stored in thousandths: 12.5 becomes 12500.
 */
#include "ExpenseGuiFixture.h"

#include "expenses/ExpenseSetup.h"

namespace {

using ExpenseEntryDlgTest = ExpenseGuiFixture;

// The presets follow the current trip (2, Tokyo), the first category with its first item, and
// lastCurrency.
TEST_F(ExpenseEntryDlgTest, NewExpensePresetsAndStores) {
    settings().lastCurrency = QStringLiteral("JPY");
    settings().favCurrencies[0] = QStringLiteral("EUR");
    settings().favCurrencies[1] = QStringLiteral("XXX"); // not in the table: no line
    const int result = runEntry(-1, [&](CExpenseEntryDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Roamwise"));
        EXPECT_EQ(d->tripCombo()->currentText(), QStringLiteral("Tokyo"));
        EXPECT_EQ(lines(d->categoryCombo()), QStringList({"<Edit Category>", "Traffic", "Food"}));
        EXPECT_EQ(d->categoryCombo()->currentText(), QStringLiteral("Traffic"));
        EXPECT_EQ(d->itemCombo()->currentText(), QStringLiteral("Bus"));
        EXPECT_EQ(d->paymentCombo()->currentText(), QStringLiteral("Cash"));
        // Favourites come first, then the separator, then the whole table in its own order, so EUR
        // appears twice.
        EXPECT_EQ(lines(d->currencyCombo()),
                  QStringList({"EUR", "------------", "USD", "JPY", "EUR"}));
        // The last currency is selected at its line in the table part: 0 is the favourite EUR, 1
        // the separator, 2 USD, 3 JPY.
        EXPECT_EQ(d->currencyCombo()->currentIndex(), 3);
        EXPECT_EQ(d->datePicker()->date(), QDate(2003, 1, 15));
        EXPECT_FALSE(d->receiptBox()->isChecked());
        choose(d->categoryCombo(), 2);
        EXPECT_EQ(lines(d->itemCombo()), QStringList({"Lunch"}));
        type(d->amountEdit(), QStringLiteral("12.5"));
        click(d->receiptBox());
        choose(d->paymentCombo(), 3);
        type(d->noteEdit(), QStringLiteral("noodles"));
        QTest::keyClick(d->amountEdit(), Qt::Key_Return); // Enter confirms, as OK does
    });
    EXPECT_EQ(result, id::Ok);
    // The payment is stored as its line number, 3, and the ticked receipt as 1. storedExpenses()
    // leaves the note out, so the typed "noodles" is not compared here.
    EXPECT_EQ(storedExpenses(), QStringList({"2|Food|Lunch|12500|JPY|2003/01/15|3|1"}));
    EXPECT_EQ(sink.stored, 1);
    // The currency just used moves to the front, and EUR steps down into the slot XXX had.
    EXPECT_EQ(settings().favCurrencies[0], QStringLiteral("JPY"));
    EXPECT_EQ(settings().favCurrencies[1], QStringLiteral("EUR"));
    EXPECT_EQ(shellState().dataChanged, 1);
    EXPECT_TRUE(ui.boxes().isEmpty());
}

TEST_F(ExpenseEntryDlgTest, BadAmountsKeepTheDialogOpen) {
    // The amount must fit a qint32 once it is in thousandths: 2147483 gives 2147483000, below the
    // limit of 2147483647, but 2147484 gives 2147484000, above it. "1,250" is short enough in
    // value and is refused for its comma.
    for (const char* amount : {"9999999", "2147484", "1,250"}) {
        const int result = runEntry(-1, [&](CExpenseEntryDlg* d) {
            type(d->amountEdit(), QString::fromLatin1(amount));
            click(okButton(d));
            EXPECT_TRUE(d->isVisible()) << amount;
            ASSERT_FALSE(ui.boxes().isEmpty());
            EXPECT_EQ(ui.boxes().last().text, QStringLiteral("amount error!!"));
            // The user corrects it and stores.
            type(d->amountEdit(), QStringLiteral("2147483"));
            click(okButton(d));
        });
        EXPECT_EQ(result, id::Ok);
    }
    // One expense for each pass of the loop: the refused clicks stored nothing.
    ASSERT_EQ(storedExpenses().size(), 3);
    EXPECT_TRUE(storedExpenses()[0].contains(QStringLiteral("|2147483000|")));
}

// The cases run in order on one store, so each itemsAfter includes the items the cases before it
// created. "ta" matches the start of Taxi without regard to case, and "  Tram " loses its outer
// spaces before it is stored.
TEST_F(ExpenseEntryDlgTest, TypedItemsAndCreationOnTheFly) {
    const struct {
        const char* typed;
        QStringList itemsAfter;
    } cases[] = {
        {"ta", {"Bus", "Taxi"}},             // begins an item: stored as typed, nothing created
        {"Taxis", {"Bus", "Taxi", "Taxis"}}, // begins none: created in the category
        {"  Tram ", {"Bus", "Taxi", "Taxis", "Tram"}},
    };
    for (const auto& c : cases) {
        runEntry(-1, [&](CExpenseEntryDlg* d) {
            type(d->itemCombo()->lineEdit(), QString::fromLatin1(c.typed));
            type(d->amountEdit(), QStringLiteral("1"));
            click(okButton(d));
        });
        // A new dialog presets the first category, so the items go to Traffic, which is index 0
        // here.
        EXPECT_EQ(ItemNames(LoadCategories()[0].id), c.itemsAfter) << c.typed;
    }
    EXPECT_TRUE(storedExpenses()[0].contains(QStringLiteral("|Traffic|ta|")));
    EXPECT_TRUE(storedExpenses()[2].contains(QStringLiteral("|Traffic|Tram|")));

    // An empty item is refused; the dialog stays.
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        // No amount is typed here, and the message is still the one about the item.
        type(d->itemCombo()->lineEdit(), QString());
        click(okButton(d));
        EXPECT_TRUE(d->isVisible());
        // A refusal leaves the dialog up; Escape ends it without storing.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(ui.boxes().last().text, QStringLiteral("Item error!!"));
    // A new item longer than a name can be is told, and nothing is stored.
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        type(d->itemCombo()->lineEdit(), QString(kMaxNameLength + 1, QLatin1Char('x')));
        click(okButton(d));
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // The expected text comes from NameProblem itself, so this check follows the rule's wording.
    // The name is one character over kMaxNameLength.
    EXPECT_EQ(ui.boxes().last().text, NameProblem(QString(kMaxNameLength + 1, QLatin1Char('x'))));
    // A typed item that looks blank or turns around is told; nothing is made.
    const struct {
        // A QString, unlike the Latin-1 text above, because U+200B (zero width space) and U+202E
        // (right-to-left override) lie outside Latin-1.
        QString typed;
        const char* told;
    } refusals[] = {
        {QStringLiteral("\u200B"), "A name needs at least one visible character."},
        {QStringLiteral("Ta\u202Exi"), "A name cannot contain marks that change the writing "
                                       "direction."},
    };
    for (const auto& r : refusals) {
        runEntry(-1, [&](CExpenseEntryDlg* d) {
            // Clears the preset item first; insert() adds at the cursor and would otherwise join
            // the mark to "Bus".
            type(d->itemCombo()->lineEdit(), QString());
            d->itemCombo()->lineEdit()->insert(r.typed); // as a paste puts it in
            // With a valid amount, the item is what the refusal is about.
            type(d->amountEdit(), QStringLiteral("1"));
            click(okButton(d));
            EXPECT_TRUE(d->isVisible());
            QTest::keyClick(d, Qt::Key_Escape);
        });
        EXPECT_EQ(ui.boxes().last().text, QString::fromUtf8(r.told));
    }
    // The counts are those from before the refusals: two categories, four items in Traffic and
    // three expenses, one for each accepted case.
    EXPECT_EQ(LoadCategories().size(), 2);
    EXPECT_EQ(ItemNames(LoadCategories()[0].id), QStringList({"Bus", "Taxi", "Taxis", "Tram"}));
    EXPECT_EQ(storedExpenses().size(), 3);
}

// Item names are matched within the chosen category, so Taxi in Traffic does not stop a second
// Taxi from being created in Food.
TEST_F(ExpenseEntryDlgTest, AnItemAnotherCategoryHasIsAddedToTheChosenOne) {
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        choose(d->categoryCombo(), 2); // Food, while Traffic has Taxi
        type(d->itemCombo()->lineEdit(), QStringLiteral("Taxi"));
        type(d->amountEdit(), QStringLiteral("1"));
        click(okButton(d));
    });
    ASSERT_EQ(storedExpenses().size(), 1);
    EXPECT_TRUE(storedExpenses()[0].contains(QStringLiteral("|Food|Taxi|")));
    EXPECT_EQ(ItemNames(LoadCategories()[0].id), QStringList({"Bus", "Taxi"}));
    EXPECT_EQ(ItemNames(LoadCategories()[1].id), QStringList({"Lunch", "Taxi"}));
    // A second dialog shows that the new item is offered from then on, after the items already
    // there.
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        choose(d->categoryCombo(), 2);
        EXPECT_EQ(lines(d->itemCombo()), QStringList({"Lunch", "Taxi"}));
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

TEST_F(ExpenseEntryDlgTest, EditingAnExpenseOfADeletedCategory) {
    // An expense keeps its category and item as text, so one can be stored under Hotel though no
    // such category exists. Its trip is 1, and the dialog must show Paris rather than the current
    // trip, Tokyo.
    const qint32 id = addExpense(1, "Hotel", "Room", 12500, "EUR", "2003/12/31", 4, true);
    runEntry(id, [&](CExpenseEntryDlg* d) {
        EXPECT_EQ(d->tripCombo()->currentText(), QStringLiteral("Paris"));
        // The name that has no category is appended as the last line, so that the expense can
        // still be shown and kept.
        EXPECT_EQ(lines(d->categoryCombo()).last(), QStringLiteral("Hotel"));
        EXPECT_EQ(d->categoryCombo()->currentText(), QStringLiteral("Hotel"));
        EXPECT_EQ(d->itemCombo()->currentText(), QStringLiteral("Room"));
        EXPECT_EQ(d->amountEdit()->text(), QStringLiteral("12.500"));
        EXPECT_EQ(d->datePicker()->date(), QDate(2003, 12, 31));
        EXPECT_EQ(d->paymentCombo()->currentText(), QStringLiteral("AMEX"));
        EXPECT_TRUE(d->receiptBox()->isChecked());
        EXPECT_EQ(d->currencyCombo()->currentText(), QStringLiteral("EUR"));
        // A refusal after the category was made again makes it only once.
        type(d->amountEdit(), QStringLiteral("x"));
        click(okButton(d));
        type(d->amountEdit(), QStringLiteral("13"));
        click(okButton(d));
    });
    // The edit replaces the record instead of adding a second one.
    EXPECT_EQ(storedExpenses(), QStringList({"1|Hotel|Room|13000|EUR|2003/12/31|4|1"}));
    // Confirming makes the missing category and its item again. Three categories, not four, show
    // that the refused click did not lead to a duplicate.
    ASSERT_EQ(LoadCategories().size(), 3);
    EXPECT_EQ(LoadCategories()[2].name, QStringLiteral("Hotel"));
    EXPECT_EQ(ItemNames(LoadCategories()[2].id), QStringList({"Room"}));
}

TEST_F(ExpenseEntryDlgTest, EditingKeepsTheWidestAmountsAndDates) {
    // Stored amounts may be longer than the seven characters a user can type, and dates may lie
    // before the first day. Changing just the note must bring both back unchanged, neither cut nor
    // clamped.
    const struct {
        qint32 amount;
        const char* shown;
        const char* date;
    } cases[] = {
        {12345678, "12345.678", "0100/01/01"},     // the terminal's first day
        {2147483647, "2147483.647", "9999/12/31"}, // its largest amount and last day
        {5, "0.005", "0001/01/01"},                // a day older versions stored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const qint32 id = addExpense(2, "Food", "Lunch", c.amount, "USD", c.date);
        runEntry(id, [&](CExpenseEntryDlg* d) {
            EXPECT_EQ(d->amountEdit()->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(d->datePicker()->text(), QString::fromLatin1(c.date));
            type(d->noteEdit(), QStringLiteral("only the note"));
            click(okButton(d));
        });
        // A new record goes to the end of the store, so last() is the one this case added and
        // edited.
        EXPECT_EQ(storedExpenses().last(),
                  QStringLiteral("2|Food|Lunch|%1|USD|%2|0|0").arg(c.amount).arg(c.date));
    }
    // Picking another day stores the picked one; typing is still held to seven characters.
    runEntry(3, [&](CExpenseEntryDlg* d) {
        d->datePicker()->setFocus();
        QTest::keyClick(d->datePicker(), Qt::Key_Up); // the year, one on
        EXPECT_EQ(d->datePicker()->text(), QStringLiteral("0101/01/01"));
        click(okButton(d));
    });
    EXPECT_TRUE(storedExpenses().last().contains(QStringLiteral("|0101/01/01|")));
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        // Nine characters are typed and the field takes seven: "12345.6".
        type(d->amountEdit(), QStringLiteral("12345.678"));
        EXPECT_EQ(d->amountEdit()->text(), QStringLiteral("12345.6"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
}

// The lines are EUR, separator, USD, JPY, EUR.
TEST_F(ExpenseEntryDlgTest, SeparatorBeepsAndMovesUp) {
    RecordingSound sound;
    settings().favCurrencies[0] = QStringLiteral("EUR");
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        choose(d->currencyCombo(), 0);
        QTest::keyClick(d->currencyCombo(), Qt::Key_Down); // onto the separator
        // The separator cannot stay selected: the choice returns to the line above it.
        EXPECT_EQ(d->currencyCombo()->currentIndex(), 0);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ASSERT_EQ(sound.started().size(), 1);
    EXPECT_TRUE(sound.started()[0].endsWith(QStringLiteral("default.wav")));
    EXPECT_TRUE(storedExpenses().isEmpty());
    EXPECT_EQ(sink.stored, 0);
}

TEST_F(ExpenseEntryDlgTest, EditCategoryOpensTheSheetAndKeepsTheChoices) {
    runEntry(-1, [&](CExpenseEntryDlg* d) {
        choose(d->categoryCombo(), 2); // Food
        // The answer is set up first because the sheet opens and closes while choose() is still
        // running.
        ui.answerModal([](QDialog* sheet) { sheet->reject(); });
        choose(d->categoryCombo(), 0);
        // The edit entry does not remain as the choice; category and item are back as they were
        // before the sheet.
        EXPECT_EQ(d->categoryCombo()->currentText(), QStringLiteral("Food"));
        EXPECT_EQ(d->itemCombo()->currentText(), QStringLiteral("Lunch"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // Two dialogs ran, the entry dialog first and the sheet inside it.
    ASSERT_EQ(ui.modalClasses().size(), 2);
    EXPECT_NE(ui.modalClasses()[1], QStringLiteral("CExpenseEntryDlg"));
}

TEST_F(ExpenseEntryDlgTest, ACategoryMadeAgainInTheSheetIsNotMadeTwice) {
    const qint32 id = addExpense(1, "Hotel", "Room", 1000, "USD");
    runEntry(id, [&](CExpenseEntryDlg* d) {
        // staleCategory holds the expense's category name while no category has it. Once the sheet
        // closes, the name is looked for again and the field is emptied if it is found.
        EXPECT_EQ(d->staleCategory, QStringLiteral("Hotel"));
        // In the sheet the user adds the category again.
        ui.answerModal([](QDialog* sheet) {
            // Adds straight to the store, in place of the user's typing in the sheet.
            EXPECT_EQ(AddCategory(QStringLiteral("Hotel")), SetupResult::Done);
            sheet->reject();
        });
        choose(d->categoryCombo(), 0);
        EXPECT_TRUE(d->staleCategory.isEmpty());
        EXPECT_EQ(d->categoryCombo()->currentText(), QStringLiteral("Hotel"));
        // With staleCategory empty, OK has nothing to make again; a second Hotel would show in the
        // names below.
        click(okButton(d));
    });
    QStringList names;
    for (const NamedRecord& category : LoadCategories())
        names << category.name;
    EXPECT_EQ(names, QStringList({"Traffic", "Food", "Hotel"}));
}

} // namespace
