#include "expenses/ExpenseSheet.h"

#include "app/SettingsSheet.h"
#include "expenses/ExpField.h"
#include "expenses/ExpItem.h"
#include "expenses/NewTrip.h"

int RunExpenseSheet(QWidget* parent, bool withColumnPage) {
    QList<PropertyPage*> pages{new CNewTrip, new CExpItem};
    if (withColumnPage)
        pages.append(new CExpField);
    // The pages write the trips, categories and items as the user works; the settings
    // the column page changes are saved when the program ends.
    return RunSettingsSheet(parent, pages, false);
}
