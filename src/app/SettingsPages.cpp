#include "app/RoamApp.h"

#include "platform/PropertySheet.h"

// Pages are added here as they are built, in their order on the sheet.
QList<PropertyPage*> CreateMainSettingsPages() {
    return {};
}

QList<PropertyPage*> CreateExpenseSettingsPages() {
    return {};
}
