#pragma once

#include <QString>

// The expense selection. One per program, owned here and reached through expenseSelection().
struct ExpenseSelection {
    // The trip whose expenses page 4 shows; starts from the setting lastTrip.
    int currentTripId = 0;
    // The name the Trips and Item pages, the rename dialog and the export pass between them:
    // the selected trip, or the category or item being renamed. Empty at start-up.
    QString selectedName;

    void reset() { *this = ExpenseSelection(); }
};
ExpenseSelection& expenseSelection();
