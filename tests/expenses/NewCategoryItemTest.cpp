// The categories and items that add-expense makes on the fly: the item lands in the
// category named, and they are kept only together with the expense that made them.
#include "ExpenseFixture.h"
#include "expenses/ExpenseCommands.h"
#include "platform/DataRoot.h"

#include <QDir>
#include <sqlite3.h>

namespace {

class NewCategoryItemTest : public ExpenseFixture {
protected:
    void SetUp() override {
        ExpenseFixture::SetUp();
        ASSERT_TRUE(addTrip(QStringLiteral("Tokyo"), 1));
        ASSERT_TRUE(addCategory(QStringLiteral("Traffic"), {"Bus", "Taxi"}));
        ASSERT_TRUE(addCategory(QStringLiteral("Food"), {"Lunch"}));
    }
    int run(const QStringList& arguments, QString* err = nullptr) {
        QString out, said;
        QTextStream outStream(&out), errStream(&said);
        const std::optional<int> code = runExpenseCommand(arguments, outStream, errStream);
        if (err)
            *err = said;
        return code.value_or(-1);
    }
    // Every category with its items, as "Name: item, item; Name: item".
    static std::string categoriesWithItems() {
        QStringList all;
        for (const NamedRecord& category : LoadCategories())
            all << category.name + ": " + ItemNames(category.id).join(", ");
        return all.join("; ").toStdString();
    }
};

TEST_F(NewCategoryItemTest, AnItemTypedUnderACategoryIsListedThereWhoeverElseHasIt) {
    const struct {
        QStringList arguments;
        const char* after;
    } cases[] = {
        // Traffic has Taxi: Food gets its own.
        {{"Food", "Taxi"}, "Traffic: Bus, Taxi; Food: Lunch, Taxi"},
        // Food has it now: nothing more is made.
        {{"Food", "Taxi"}, "Traffic: Bus, Taxi; Food: Lunch, Taxi"},
        {{"food", "taxi"}, "Traffic: Bus, Taxi; Food: Lunch, Taxi"},
        // A new category gets the item it was made for.
        {{"Hotel", "Taxi"}, "Traffic: Bus, Taxi; Food: Lunch, Taxi; Hotel: Taxi"},
    };
    for (const auto& c : cases) {
        QString err;
        ASSERT_EQ(run(QStringList{"add-expense", "Tokyo", "5", "USD"} + c.arguments, &err), 0)
            << err.toStdString();
        EXPECT_EQ(categoriesWithItems(), c.after) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(storedExpenses().size(), 4);
    // The item page still refuses a name that some category has.
    EXPECT_EQ(AddItem(LoadCategories()[0].id, QStringLiteral("Lunch")), SetupResult::Duplicate);
}

TEST_F(NewCategoryItemTest, ANewCategoryAndItemAreKeptOnlyWithTheirExpense) {
    ASSERT_GT(addExpense(1, "Food", "Lunch", 1000, "USD"), 0);
    ObjectStore::reopen();
    // From here on the store takes no expense, as a disk that is gone or a program killed
    // between the writes would leave it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ObjectStore::filePath()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_expense BEFORE INSERT ON records WHEN NEW.db = "
                           "(SELECT oid FROM dbs WHERE name = 'QF_expense') BEGIN "
                           "SELECT RAISE(ABORT, 'no room for the expense'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const std::string before = categoriesWithItems();
    for (const QStringList& made : {QStringList{"NewCat1", "Thing1"}, {"Food", "Thing2"}}) {
        QString err;
        EXPECT_EQ(run(QStringList{"add-expense", "Tokyo", "5", "USD"} + made, &err), 1);
        EXPECT_TRUE(err.contains("could not be saved")) << err.toStdString();
        EXPECT_EQ(categoriesWithItems(), before) << made.join(' ').toStdString();
    }
    EXPECT_EQ(storedExpenses().size(), 1);
    ASSERT_FALSE(ui.boxes().isEmpty());
    EXPECT_TRUE(ui.boxes().last().text.contains("no room for the expense"));
}

} // namespace
