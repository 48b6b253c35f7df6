/*
 * Checks how the unit lists of the converter are filled, how a pick from them is stored and how
 * the stored choice is turned back into table indexes. The functions under test share the global
 * currency table and settings, which the fixture fills before each test and resets after it.
 * BuildUnitList makes the list, PickUnit and StoreUnitPosition record choices, and ShownPosition
 * and ConversionUnits find units again. Currencies go by their texts because favourites shift
 * positions; other categories go by index.
 */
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
        // The count is also the place for the next entry, so it must be 0 first. CHF, EUR and USD
        // end up at indexes 0, 1 and 2, which the tests rely on.
        currencyTable().count = 0;
        for (const CurrencyEntry& entry : table)
            currencyTable().entries[currencyTable().count++] = entry;
        for (QString& code : settings().favCurrencies)
            code.clear();
        settings().lastCurrency1 = "USD";
        settings().lastCurrency2 = "EUR";
        // 1 lists currencies by code, 0 by name.
        settings().CurrencyDisp = 1;
    }
    // Table and settings outlive the test, so what one test stores would reach the next.
    void TearDown() override {
        for (CurrencyEntry& entry : currencyTable().entries)
            entry = CurrencyEntry();
        currencyTable().count = 0;
        for (QString& code : settings().favCurrencies)
            code.clear();
        settings().sUNIT1[1] = settings().sUNIT2[1] = 0;
        settings().sUNIT1[kCurrencyCategory] = settings().sUNIT2[kCurrencyCategory] = 0;
        settings().lastUINT = 0;
    }
};

TEST_F(UnitChoice, CurrencyListsPutTheFavouritesFirst) {
    UnitList list = BuildUnitList(kCurrencyCategory);
    EXPECT_EQ(list.items, (QStringList{"CHF", "EUR", "USD"})); // no favourite: no separator
    // Positions of the stored last currencies: USD is at 2, EUR at 1.
    EXPECT_EQ(list.source, 2);
    EXPECT_EQ(list.target, 1);

    EXPECT_TRUE(PromoteFavourite("EUR"));
    // The second call finds EUR among the favourites already and reports no change.
    EXPECT_FALSE(PromoteFavourite("EUR"));
    settings().favCurrencies[3] = "XXX"; // no longer in the table: not listed
    settings().CurrencyDisp = 0;
    list = BuildUnitList(kCurrencyCategory);
    EXPECT_EQ(list.items,
              (QStringList{"Euro", kCurrencySeparator, "Swiss Franc", "Euro", "US Dollar"}));
    // One favourite and the separator push the full list down by two: USD moves from 2 to 4.
    EXPECT_EQ(list.source, 4);
    EXPECT_EQ(list.target, 0); // the favourite, not the entry of the full list
    // The result is an index into the table, not a list position. Only the text in the current
    // form matches, so with names shown the code finds nothing.
    EXPECT_EQ(FindCurrencyByDisplayText("Euro"), 1);
    EXPECT_EQ(FindCurrencyByDisplayText("EUR"), -1);

    settings().lastCurrency1 = "GONE";
    // A stored code the table lacks selects nothing, unlike a bad index in other categories, which
    // falls back to the first unit.
    EXPECT_EQ(BuildUnitList(kCurrencyCategory).source, -1);

    // Each new favourite goes to the front and moves the others down, so six of them leave F, E,
    // D, C, B, A. Codes are taken without a look into the table.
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

TEST_F(UnitChoice, ACategoryPastTheTableShowsCurrencies) {
    for (const int stored : {-1, 3, kUnitCategoryCount}) {
        settings().lastUINT = stored;
        // 3 is a valid category and stays; -1 and the count itself fall back to currencies.
        EXPECT_EQ(ChosenCategory(), stored == 3 ? 3 : kCurrencyCategory) << stored;
    }
    EXPECT_TRUE(ChooseCategory(5));
    EXPECT_EQ(settings().lastUINT, 5);
    EXPECT_FALSE(ChooseCategory(kUnitCategoryCount));
    EXPECT_FALSE(ChooseCategory(-1));
    // The two refused choices left the stored category alone.
    EXPECT_EQ(settings().lastUINT, 5);
}

TEST_F(UnitChoice, ChoosingTheSeparatorTakesTheFavouriteAboveIt) {
    settings().favCurrencies[0] = "CHF";
    const QStringList items = BuildUnitList(kCurrencyCategory).items;
    ASSERT_EQ(items, (QStringList{"CHF", kCurrencySeparator, "CHF", "EUR", "USD"}));

    // The flag says which side is picked: true stores lastCurrency1, false lastCurrency2. Position
    // 1 is the separator, so the pick moves up to 0 and "refused" tells the caller that the list
    // must show another position than the one clicked.
    UnitPick pick = PickUnit(kCurrencyCategory, true, items, 1);
    EXPECT_TRUE(pick.refused);
    EXPECT_EQ(pick.position, 0);
    EXPECT_FALSE(pick.favouritesChanged); // CHF is a favourite already
    EXPECT_EQ(settings().lastCurrency1, "CHF");

    pick = PickUnit(kCurrencyCategory, false, items, 4);
    EXPECT_FALSE(pick.refused);
    EXPECT_EQ(pick.position, 4);
    // USD was no favourite yet. It goes to the front and CHF moves to the second place.
    EXPECT_TRUE(pick.favouritesChanged);
    EXPECT_EQ(settings().lastCurrency2, "USD");
    EXPECT_EQ(settings().lastCurrency1, "CHF");
    EXPECT_EQ(settings().favCurrencies[0], "USD");
    EXPECT_EQ(settings().favCurrencies[1], "CHF");

    // Units of other categories are positions in their table: nothing else is stored.
    pick = PickUnit(1, true, QStringList{kCurrencySeparator, "b"}, 0);
    EXPECT_FALSE(pick.refused);
    EXPECT_EQ(pick.position, 0);
    // The position is handed back unchanged and no currency is stored.
    EXPECT_EQ(PickUnit(kCurrencyCategory, true, items, 9).position, 9); // past the list
    EXPECT_EQ(settings().lastCurrency1, "CHF");
}

TEST_F(UnitChoice, ARefilledListKeepsTheUnitItShowed) {
    settings().favCurrencies[0] = "EUR";
    const UnitList currencies = BuildUnitList(kCurrencyCategory); // EUR, ----, CHF, EUR, USD
    // The 7 passed to each call is the fallback, so a result of 7 means that the unit was not
    // found. Category 1 has nine units: index 2 lies inside, 40 and -1 outside.
    const struct {
        int category, shownIndex;
        const char* shownText;
        int position;
    } cases[] = {
        {kCurrencyCategory, 4, "USD", 4},  // found by its text
        {kCurrencyCategory, 3, "EUR", 0},  // the favourite entry comes first
        {kCurrencyCategory, 1, "GONE", 7}, // not in the list: the fallback
        {1, 2, "", 2},                     // other categories keep the position
        {1, 40, "", 7},
        {1, -1, "", 7},
    };
    for (const auto& c : cases) {
        const UnitList list = c.category == kCurrencyCategory ? currencies : BuildUnitList(1);
        EXPECT_EQ(ShownPosition(c.category, list, c.shownIndex, c.shownText, 7), c.position)
            << c.category << " " << c.shownIndex << " " << c.shownText;
    }
}

TEST_F(UnitChoice, CurrenciesConvertByTheirTextsAndRememberTheLastFound) {
    // For currencies the positions 0 and 4 are ignored: the texts give table indexes 2 for USD and
    // 0 for CHF. What is found is stored for later calls.
    UnitPair units = ConversionUnits(kCurrencyCategory, 0, "USD", 4, "CHF");
    EXPECT_EQ(units.from, 2);
    EXPECT_EQ(units.to, 0);
    EXPECT_EQ(settings().sUNIT1[kCurrencyCategory], 2);
    // The source becomes EUR, index 1. The separator matches no currency, so the target stays at
    // the index stored by the call before.
    units = ConversionUnits(kCurrencyCategory, 0, "EUR", 1, kCurrencySeparator);
    EXPECT_EQ(units.from, 1);
    EXPECT_EQ(units.to, 0); // the separator names none: CHF stays
    // Here the indexes are passed through and the texts play no part.
    units = ConversionUnits(1, 3, "m", 5, "ft");
    EXPECT_EQ(units.from, 3);
    EXPECT_EQ(units.to, 5);

    // False means the target side, sUNIT2.
    StoreUnitPosition(1, false, 6);
    EXPECT_EQ(settings().sUNIT2[1], 6);
    // The value now there plus 6 is sure to differ from it, so a store that went through would
    // show.
    const int pastTable = settings().sUNIT2[kUnitCategoryCount];
    StoreUnitPosition(kUnitCategoryCount, false, pastTable + 6); // past the table: not stored
    EXPECT_EQ(settings().sUNIT2[kUnitCategoryCount], pastTable);
}

} // namespace
