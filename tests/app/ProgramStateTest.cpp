/*
 * Changes fields in the program-wide state holders that the accessor functions return, calls
 * resetProgramState() once and reads the state back. Each accessor is called again after the
 * reset, so the checks see the shared state and not a copy kept by the test. The values assigned
 * here differ from the ones expected later, so a field that the reset leaves alone fails on its
 * own line.
 */
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/UnitTables.h"
#include "base/WorldTime.h"
#include "expenses/SelectedName.h"
#include "home/HomeShared.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// What one test case leaves in the program-wide state is gone before the next one: every
// owned part is back to what a fresh process has.
TEST(ProgramStateTest, TheResetBringsBackWhatAFreshProcessHas) {
    settings().city1 = 1;
    settings().alarm = QStringLiteral("alarm1.wav");
    settings().favCurrencies[2] = QStringLiteral("CHF");
    settings().sUNIT2[0] = 0;
    shellState().currentPage = 3;
    shellState().dataChanged = 1;
    currencyTable().entries[0] = {QStringLiteral("USD"), QStringLiteral("US Dollar"), 1.0};
    currencyTable().count = 1;
    // Only names[1][0] is overwritten by hand below. The checks on the temperature names and on
    // names[3] make sure that those entries are right even though this call came before the reset.
    AdjustUnitNames();
    unitNames().names[1][0] = QStringLiteral("x");
    worldTime().deviceBias = -480;
    // Index 1 is February: 29 is its length in a leap year, and the reset must bring back 28.
    worldTime().daysInMonth[1] = 29;
    worldTime().twelveHourClock = 1;
    expenseSelection().currentTripId = 7;
    expenseSelection().selectedName = QStringLiteral("Rome");
    homeShared().fullRedraw = 1;
    homeShared().selectedBox = 3;
    homeShared().comboLanguage = 1;

    resetProgramState();

    EXPECT_EQ(settings().city1, 433);
    EXPECT_EQ(settings().alarm, "alarm4.wav");
    EXPECT_TRUE(settings().favCurrencies[2].isEmpty());
    EXPECT_EQ(settings().sUNIT2[0], 1);
    EXPECT_EQ(shellState().currentPage, 0);
    EXPECT_EQ(shellState().dataChanged, 0);
    EXPECT_EQ(currencyTable().count, 0);
    EXPECT_TRUE(currencyTable().entries[0].code.isEmpty());
    EXPECT_EQ(currencyTable().entries[0].rate, 0.0);
    EXPECT_EQ(unitNames().names[1][0], "mm");
    EXPECT_EQ(unitNames().names[kTemperatureCategory][0], "Celsius");
    EXPECT_EQ(unitNames().names[3][0], "cm2");
    EXPECT_EQ(worldTime().deviceBias, 0);
    EXPECT_EQ(worldTime().daysInMonth[1], 28);
    EXPECT_EQ(worldTime().twelveHourClock, 0);
    EXPECT_EQ(expenseSelection().currentTripId, 0);
    EXPECT_TRUE(expenseSelection().selectedName.isEmpty());
    EXPECT_EQ(homeShared().fullRedraw, 0);
    EXPECT_EQ(homeShared().selectedBox, 1);
    EXPECT_EQ(homeShared().comboLanguage, 0);
}

} // namespace
