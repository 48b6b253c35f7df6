#include "expenses/ui/ExpenseSheet.h"

#include "expenses/ui/ExpField.h"
#include "expenses/ui/ExpItem.h"
#include "expenses/ui/NewTrip.h"
#include "pagekit/SettingsSheet.h"

int RunExpenseSheet(QWidget* parent, bool withColumnPage) {
    QList<PropertyPage*> pages{new CNewTrip, new CExpItem};
    if (withColumnPage)
        pages.append(new CExpField);
    // The pages write the trips, categories and items as the user works; the settings
    // the column page changes are saved when the program ends.
    return RunSettingsSheet(parent, pages, false);
}
