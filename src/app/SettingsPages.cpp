#include "app/RoamApp.h"

#include "converter/ui/WeightOption.h"
#include "home/ui/CityOption.h"
#include "platform/PropertySheet.h"

// Pages are added here as they are built, in their order on the sheet.
QList<PropertyPage*> CreateMainSettingsPages() {
    return {new CCityOption, new CWeightOption};
}
