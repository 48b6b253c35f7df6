#include "converter/UnitChoice.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/UnitTables.h"

#include <gtest/gtest.h>

namespace {

class UnitChoice : public ::testing::Test {
protected:
    void SetUp() override {
        const CurrencyEntry table[] = {
            {"CHF", "Swiss Franc", 0.9}, {"EUR", "Euro", 0.93}, {"USD", "US Dollar", 1}};
        currencyTable().count = 0;
        for (const CurrencyEntry& entry : table)
            currencyTable().entries[currencyTable().count++] = entry;
        for (QString& code : settings().favCurrencies)
            code.clear();
        settings().lastCurrency1 = "USD";
        settings().lastCurrency2 = "EUR";
        settings().CurrencyDisp = 1;
    }
    void TearDown() override {
        currencyTable().reset();
        settings().reset();
    }
};

TEST_F(UnitChoice, CurrencyListsPutTheFavouritesFirst) {
    UnitList list = BuildUnitList(kCurrencyCategory);
    EXPECT_EQ(list.items, (QStringList{"CHF", "EUR", "USD"})); // no favourite: no separator
    EXPECT_EQ(list.source, 2);
    EXPECT_EQ(list.target, 1);

    EXPECT_TRUE(PromoteFavourite("EUR"));
    EXPECT_FALSE(PromoteFavourite("EUR"));
    settings().favCurrencies[3] = "XXX"; // no longer in the table: not listed
    settings().CurrencyDisp = 0;
    list = BuildUnitList(kCurrencyCategory);
    EXPECT_EQ(list.items,
              (QStringList{"Euro", kCurrencySeparator, "Swiss Franc", "Euro", "US Dollar"}));
    EXPECT_EQ(list.source, 4);
    EXPECT_EQ(list.target, 0); // the favourite, not the entry of the full list
    EXPECT_EQ(FindCurrencyByDisplayText("Euro"), 1);
    EXPECT_EQ(FindCurrencyByDisplayText("EUR"), -1);

    settings().lastCurrency1 = "GONE";
    EXPECT_EQ(BuildUnitList(kCurrencyCategory).source, -1);

    for (const char* code : {"A", "B", "C", "D", "E", "F"})
        EXPECT_TRUE(PromoteFavourite(code));
    EXPECT_EQ(settings().favCurrencies[0], "F");
    EXPECT_EQ(settings().favCurrencies[5], "A"); // EUR dropped out
}

TEST_F(UnitChoice, StoredChoicesOutsideTheListSelectTheFirstUnit) {
    const struct {
        int category, source, target;
        int shownSource, shownTarget;
    } cases[] = {{1, 2, 0, 2, 0}, {1, 9, -1, 0, 0}, {1, 8, 12, 8, 0}};
    for (const auto& c : cases) {
        settings().sUNIT1[c.category] = c.source;
        settings().sUNIT2[c.category] = c.target;
        const UnitList list = BuildUnitList(c.category);
        EXPECT_EQ(list.items.size(), UnitCount(c.category));
        EXPECT_EQ(list.source, c.shownSource) << c.source;
        EXPECT_EQ(list.target, c.shownTarget) << c.target;
    }
    for (const int category : {-1, kUnitCategoryCount, 99}) {
        const UnitList list = BuildUnitList(category);
        EXPECT_TRUE(list.items.isEmpty());
        EXPECT_EQ(list.source, -1);
    }
    // Indexes past the tables convert nothing rather than read past them; a currency past
    // the table has no rate.
    EXPECT_EQ(ConvertDisplay(1, 2, 40, "5"), "5");
    EXPECT_EQ(ConvertDisplay(kCurrencyCategory, 0, 200, "5"), "?");
}

} // namespace
