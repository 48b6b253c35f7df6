#pragma once

#include <QString>

// The program-wide settings, one variable per registry value of section "Setting", named
// after the value. CTravelUtil::Load and Save move them between memory and the registry.
namespace settings {

constexpr int kFavouriteSlots = 6;
constexpr int kUnitChoiceSlots = 13;

extern int UseCCity;
extern int city1, city2, city3, city4, city5;
extern int MyHomeCCity;
extern int alarm_hr, alarm_min, alarm_hr2, alarm_min2;
extern int chkAlarm, chkAlarm2;
extern int lastTrip;
extern QString alarm;
extern QString lastCurrency, lastCurrency1, lastCurrency2;
extern QString field, fieldlist, fieldwidth;
extern int CurrencyDisp;
extern QString favCurrencies[kFavouriteSlots];
extern int lastUINT;
extern int currencydot;
extern int currencycomma;
extern int sUNIT1[kUnitChoiceSlots];
extern int sUNIT2[kUnitChoiceSlots];
extern int zoneRules; // 1 today's time-zone rules, 0 the city table's

} // namespace settings

// Shell values shared by the pages. currentPage is also the setting "lastPage".
constexpr int kPageCount = 5;
extern int currentPage;
extern int dataChanged;
