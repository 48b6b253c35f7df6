/*
 * Checks how trips, categories and items are added, renamed, listed and deleted, and what each
 * change does to the records that depend on them. The tests call the setup functions and then read
 * the store again, so they judge what was really stored and not just the returned result. Expenses
 * are written and read directly through CExpenseDb, which keeps those checks independent of the
 * setup functions. The last tests cover which names are accepted and what happens when the store
 * cannot be written.
 */
#include "expenses/ExpenseSetup.h"

#include "seeding/Seeding.h"
#include "storage/ExpenseDb.h"
#include "storage/ItemDb.h"
#include "storage/StoreFixture.h"
#include "storage/TypeDb.h"

namespace {

using ExpenseSetupTest = StoreFixture;

// Keeps the order of the records, so comparing the result also checks how the list was sorted.
QStringList names(const QList<NamedRecord>& records) {
    QStringList out;
    for (const NamedRecord& r : records)
        out << r.name;
    return out;
}

QList<qint32> ids(const QList<NamedRecord>& records) {
    QList<qint32> out;
    for (const NamedRecord& r : records)
        out << r.id;
    return out;
}

// Writes the record without looking for the trip, so a test can use a trip number that was never
// added. The function returns void because ASSERT_TRUE needs that; a failure leaves this helper
// but does not stop the calling test.
void addExpense(qint32 expenseId, qint32 tripId) {
    CExpenseDb e;
    e.OpenOrCreate();
    e.expenseId = expenseId;
    e.tripId = tripId;
    e.item = QStringLiteral("Taxi");
    e.category = QStringLiteral("Traffic");
    ASSERT_TRUE(e.WriteNew());
}

// expenseId:tripId of every stored expense, in expenseId order.
QStringList expenses() {
    QStringList out;
    CExpenseDb e;
    e.OpenOrCreate();
    // Seeking returns 0 after the last record, which ends the loop. A record that cannot be read
    // is left out, so it would show up as a missing entry in the comparison.
    for (CEOID oid = e.SeekFirst(); oid; oid = e.SeekNext()) {
        if (e.ReadCurrent())
            out << QStringLiteral("%1:%2").arg(e.expenseId).arg(e.tripId);
    }
    return out;
}

TEST_F(ExpenseSetupTest, TripNumbersStartAtOneAndComeBackAfterTheLargestIsDeleted) {
    qint32 id = 0;
    for (const char* name : {"Tokyo", "Osaka", "Kyoto"})
        ASSERT_EQ(AddTrip(QString::fromLatin1(name), &id), SetupResult::Done);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(names(ReadTrips()), (QStringList{"Kyoto", "Osaka", "Tokyo"})); // name order
    // Kyoto has the largest number, 3. Once it is gone the largest is 2, so Nara gets 3 again.
    EXPECT_TRUE(DeleteTrip(QStringLiteral("Kyoto")));
    ASSERT_EQ(AddTrip(QStringLiteral("Nara"), &id), SetupResult::Done);
    EXPECT_EQ(id, 3);
    // Deleting number 1 leaves a gap that is not filled: the largest is still 3, so Kobe gets 4.
    EXPECT_TRUE(DeleteTrip(QStringLiteral("Tokyo"))); // number 1: not the largest
    ASSERT_EQ(AddTrip(QStringLiteral("Kobe"), &id), SetupResult::Done);
    EXPECT_EQ(id, 4);
}

TEST_F(ExpenseSetupTest, TripNamesCompareExactly) {
    ASSERT_EQ(AddTrip(QStringLiteral("Tokyo")), SetupResult::Done);
    EXPECT_EQ(AddTrip(QStringLiteral("Tokyo")), SetupResult::Duplicate);
    EXPECT_EQ(AddTrip(QStringLiteral("tokyo")), SetupResult::Done);
    // An empty name is not an error; it reports that nothing was changed, and no trip is added.
    EXPECT_EQ(AddTrip(QString()), SetupResult::Unchanged);
    EXPECT_EQ(names(ReadTrips()), (QStringList{"Tokyo", "tokyo"}));
}

TEST_F(ExpenseSetupTest, RenameKeepsTheNumberAndRefusesATakenName) {
    qint32 tokyo = 0;
    ASSERT_EQ(AddTrip(QStringLiteral("Tokyo"), &tokyo), SetupResult::Done);
    ASSERT_EQ(AddTrip(QStringLiteral("Osaka")), SetupResult::Done);
    // Gives the trip an expense, so that the end of the test can show that the link survives the
    // rename.
    addExpense(1, tokyo);
    EXPECT_EQ(RenameTrip(QStringLiteral("Tokyo"), QStringLiteral("Osaka")), SetupResult::Duplicate);
    // The trip's own name counts as no change and not as a duplicate, although a trip with that
    // name exists.
    EXPECT_EQ(RenameTrip(QStringLiteral("Tokyo"), QStringLiteral("Tokyo")), SetupResult::Unchanged);
    EXPECT_EQ(RenameTrip(QStringLiteral("Tokyo"), QString()), SetupResult::Unchanged);
    EXPECT_EQ(names(ReadTrips()), (QStringList{"Osaka", "Tokyo"}));
    EXPECT_EQ(RenameTrip(QStringLiteral("Tokyo"), QStringLiteral("東京")), SetupResult::Done);
    const QList<NamedRecord> trips = ReadTrips();
    EXPECT_EQ(names(trips), (QStringList{"Osaka", "東京"}));
    // Expenses refer to a trip by number, so a rename must keep the number; with a new one the
    // expense below would belong to no trip.
    EXPECT_EQ(trips[1].id, tokyo);
    EXPECT_EQ(expenses(), QStringList{QStringLiteral("1:%1").arg(tokyo)});
}

TEST_F(ExpenseSetupTest, DeletingATripDeletesExactlyItsExpenses) {
    ASSERT_EQ(AddTrip(QStringLiteral("Tokyo")), SetupResult::Done); // 1
    ASSERT_EQ(AddTrip(QStringLiteral("Osaka")), SetupResult::Done); // 2
    // Odd numbers go to trip 1 and even ones to trip 2, so the records to delete lie between
    // records that must stay.
    for (int i = 1; i <= 6; ++i)
        addExpense(i, i % 2 ? 1 : 2);
    addExpense(7, 11); // a number that shares digits with trip 1
    EXPECT_TRUE(DeleteTrip(QStringLiteral("Tokyo")));
    EXPECT_EQ(expenses(), (QStringList{"2:2", "4:2", "6:2", "7:11"}));
    EXPECT_EQ(names(ReadTrips()), QStringList{"Osaka"});
    // The second delete finds no trip, returns false and leaves the four remaining expenses alone.
    EXPECT_FALSE(DeleteTrip(QStringLiteral("Tokyo"))); // no longer there
    EXPECT_EQ(expenses().size(), 4);
}

TEST_F(ExpenseSetupTest, SeededCategoryAndItems) {
    SeedDatabases();
    const QList<NamedRecord> categories = ReadCategories();
    EXPECT_EQ(names(categories), QStringList{"Traffic"});
    EXPECT_EQ(ids(categories), QList<qint32>{1});
    const QList<NamedRecord> items = ReadItems(1);
    EXPECT_EQ(names(items), (QStringList{"Bus", "Taxi"}));
    // The seeded items start at 2, in step with the names above: Bus is 2 and Taxi is 3.
    EXPECT_EQ(ids(items), (QList<qint32>{2, 3}));
}

TEST_F(ExpenseSetupTest, ItemNamesAreUniqueOverAllCategories) {
    SeedDatabases();
    qint32 food = 0;
    qint32 meal = 0;
    ASSERT_EQ(AddCategory(QStringLiteral("Food"), &food), SetupResult::Done);
    // Categories and items are numbered separately: Food becomes category 2 although Bus is
    // already item 2, and Meal becomes item 4 after Taxi's 3.
    EXPECT_EQ(food, 2);
    // Taxi belongs to category 1, yet it blocks the same name here. The comparison is exact, so
    // "taxi" is accepted further down.
    EXPECT_EQ(AddItem(food, QStringLiteral("Taxi")), SetupResult::Duplicate);
    ASSERT_EQ(AddItem(food, QStringLiteral("Meal"), &meal), SetupResult::Done);
    EXPECT_EQ(meal, 4);
    EXPECT_EQ(AddItem(food, QStringLiteral("taxi")), SetupResult::Done);
    EXPECT_EQ(RenameItem(meal, QStringLiteral("Bus")), SetupResult::Duplicate);
    EXPECT_EQ(RenameItem(meal, QStringLiteral("Lunch")), SetupResult::Done);
    EXPECT_EQ(names(ReadItems(food)), (QStringList{"Lunch", "taxi"}));
    EXPECT_EQ(names(ReadItems(1)), (QStringList{"Bus", "Taxi"}));
}

TEST_F(ExpenseSetupTest, CategoriesMayShareANameOnlyThroughRename) {
    SeedDatabases();
    qint32 food = 0;
    ASSERT_EQ(AddCategory(QStringLiteral("Food"), &food), SetupResult::Done);
    EXPECT_EQ(AddCategory(QStringLiteral("Traffic")), SetupResult::Duplicate);
    // Adding checks for a taken name but renaming a category does not. Both entries can still be
    // told apart, because categories are addressed by number.
    EXPECT_EQ(RenameCategory(food, QStringLiteral("Traffic")), SetupResult::Done);
    EXPECT_EQ(names(ReadCategories()), (QStringList{"Traffic", "Traffic"}));
}

TEST_F(ExpenseSetupTest, DeletingACategoryTakesItsItemsAndLeavesExpenses) {
    SeedDatabases();
    qint32 food = 0;
    ASSERT_EQ(AddCategory(QStringLiteral("Food"), &food), SetupResult::Done);
    ASSERT_EQ(AddItem(food, QStringLiteral("Meal")), SetupResult::Done);
    // The expense holds the category and item as text and not as numbers, so it stays readable
    // after both records are deleted.
    addExpense(1, 1); // names Traffic and Taxi
    EXPECT_TRUE(DeleteCategory(1));
    EXPECT_EQ(names(ReadCategories()), QStringList{"Food"});
    EXPECT_TRUE(ReadItems(1).isEmpty());
    EXPECT_EQ(names(ReadItems(food)), QStringList{"Meal"});
    CExpenseDb e;
    e.OpenOrCreate();
    ASSERT_NE(e.SeekFirst(), 0u);
    ASSERT_TRUE(e.ReadCurrent());
    EXPECT_EQ(e.category, QStringLiteral("Traffic"));
    EXPECT_EQ(e.item, QStringLiteral("Taxi"));
}

TEST_F(ExpenseSetupTest, HiddenCategoriesAreNotListed) {
    CTypeDb type;
    type.OpenOrCreate();
    type.categoryId = 1;
    type.name = QStringLiteral("Secret");
    ASSERT_TRUE(type.WriteNew());
    // WriteNew always stores hidden 0; hide it the way another writer could.
    Props hidden;
    // Property 0 is the number, 1 the name and 2 the hidden flag, in the types a category record
    // uses. A wrong position or type would make this a different record and the test would prove
    // nothing.
    hidden.ui4(0, 2).text(1, QStringLiteral("Hidden")).ui2(2, 1);
    CEOID oid = 0;
    StoreHandle h = ObjectStore::openDatabase(oid, QStringLiteral("QF_type"), 0);
    // A result of 0 would mean that nothing was written; the list below would then look right for
    // the wrong reason.
    ASSERT_NE(ObjectStore::writeRecordProps(h, 0, hidden.span()), 0u);
    ObjectStore::closeHandle(h);
    EXPECT_EQ(names(ReadCategories()), QStringList{"Secret"});
}

// One name as typed, with what cleaning must leave of it and whether that is then refused. A
// refused name is still compared after cleaning, since CleanName trims the ends and does not
// remove forbidden characters.
struct NameCase {
    const char* what;
    QString typed;
    QString stored; // after CleanName
    bool refused;   // NameProblem has a message
};

TEST_F(ExpenseSetupTest, NameRules) {
    // A blank name becomes empty and has no message, which fits AddTrip treating an empty name as
    // no change. Invisible characters are refused when nothing visible is left, but allowed inside
    // a name, where joined emoji need them. Marks that change the writing direction are refused
    // wherever they stand, while Hebrew letters themselves are fine.
    const NameCase cases[] = {
        {"blank", QStringLiteral("   "), QString(), false},
        {"surrounding blanks", QStringLiteral("  Tokyo \t"), QStringLiteral("Tokyo"), false},
        {"longest", QString(kMaxNameLength, u'x'), QString(kMaxNameLength, u'x'), false},
        {"one over", QString(kMaxNameLength + 1, u'x'), QString(kMaxNameLength + 1, u'x'), true},
        {"inner tab", QStringLiteral("New\tYork"), QStringLiteral("New\tYork"), true},
        {"line break", QStringLiteral("New\nYork"), QStringLiteral("New\nYork"), true},
        {"quotes", QStringLiteral("Bob's \"big\" trip"), QStringLiteral("Bob's \"big\" trip"),
         false},
        {"non-Latin", QStringLiteral("Zürich 東京 Αθήνα"), QStringLiteral("Zürich 東京 Αθήνα"),
         false},
        {"zero-width only", QStringLiteral("\u200B"), QStringLiteral("\u200B"), true},
        {"invisible mix", QStringLiteral(" \u200C\u2060\uFEFF\uFE0F\u3164 "),
         QStringLiteral("\u200C\u2060\uFEFF\uFE0F\u3164"), true},
        {"zero-width inside", QStringLiteral("Tok\u200Byo"), QStringLiteral("Tok\u200Byo"), false},
        {"joined emoji", QStringLiteral("\U0001F468\u200D\U0001F469"),
         QStringLiteral("\U0001F468\u200D\U0001F469"), false},
        {"right-to-left override", QStringLiteral("Trip\u202Egpj.exe"),
         QStringLiteral("Trip\u202Egpj.exe"), true},
        {"isolate", QStringLiteral("\u2067Tokyo\u2069"), QStringLiteral("\u2067Tokyo\u2069"), true},
        {"right-to-left mark", QStringLiteral("Tokyo\u200F"), QStringLiteral("Tokyo\u200F"), true},
        {"Hebrew", QStringLiteral("תל אביב"), QStringLiteral("תל אביב"), false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleaning has to come first: the tab at the end of "  Tokyo \t" is trimmed away, whereas
        // the check would refuse a tab that is still in the name.
        const QString stored = CleanName(c.typed);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(!NameProblem(stored).isEmpty(), c.refused);
    }
    EXPECT_TRUE(NameProblem(QString(kMaxNameLength + 1, u'x')).contains(u"64"));
    EXPECT_EQ(NameProblem(QStringLiteral("\u200B")),
              QStringLiteral("A name needs at least one visible character."));
    EXPECT_EQ(NameProblem(QStringLiteral("a\u202Eb")),
              QStringLiteral("A name cannot contain marks that change the writing direction."));
}

TEST_F(ExpenseSetupTest, QuotesAndOtherScriptsAreStoredAsTyped) {
    // The quotes and the semicolon must be kept as plain text, both when the name is stored and
    // when the second AddTrip looks for it.
    const QString name = QStringLiteral("O'Brien's \"Tour\"; DROP TABLE records; 東京");
    ASSERT_EQ(AddTrip(name), SetupResult::Done);
    EXPECT_EQ(AddTrip(name), SetupResult::Duplicate);
    EXPECT_EQ(names(ReadTrips()), QStringList{name});
}

// The store refuses every write: each operation says so, and what is stored stays whole.
TEST_F(ExpenseSetupTest, AReadOnlyStoreChangesNothing) {
    SeedDatabases();
    ASSERT_EQ(AddTrip(QStringLiteral("Osaka")), SetupResult::Done);
    addExpense(1, 1);
    addExpense(2, 2);
    ObjectStore::reopen();
    ReadOnlyFile guard(ObjectStore::filePath());
    // Some users, such as an administrator, can write to a file in spite of its read-only flag.
    // The failures below could not happen then, so the test is skipped.
    if (!guard.works())
        GTEST_SKIP() << "this file system cannot make a file read-only for this user";
    EXPECT_EQ(AddTrip(QStringLiteral("Kyoto")), SetupResult::Failed);
    EXPECT_EQ(RenameTrip(QStringLiteral("Osaka"), QStringLiteral("Kobe")), SetupResult::Failed);
    EXPECT_FALSE(DeleteTrip(QStringLiteral("Tokyo")));
    EXPECT_EQ(AddCategory(QStringLiteral("Food")), SetupResult::Failed);
    EXPECT_FALSE(DeleteCategory(1));
    EXPECT_EQ(AddItem(1, QStringLiteral("Tram")), SetupResult::Failed);
    EXPECT_FALSE(DeleteItem(2));
    // Seven operations have failed by now, but the user has seen one message.
    EXPECT_EQ(ui.boxes().size(), 1); // the store tells once
    EXPECT_EQ(names(ReadTrips()), (QStringList{"Osaka", "Tokyo"}));
    // The failed deletes must not have removed dependent records first: expense 1 still belongs to
    // Tokyo, and category 1 still has both its items.
    EXPECT_EQ(expenses(), (QStringList{"1:1", "2:2"}));
    EXPECT_EQ(names(ReadCategories()), QStringList{"Traffic"});
    EXPECT_EQ(names(ReadItems(1)), (QStringList{"Bus", "Taxi"}));
}

} // namespace
