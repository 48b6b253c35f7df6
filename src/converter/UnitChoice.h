#pragma once

#include <QString>
#include <QStringList>

// The choice of units on the converter: what its two unit lists hold, the favourite
// currencies and the conversion of the display, shared by the page and the terminal.

// The entry between the favourite currencies and the full list; it cannot be chosen.
inline const QString kCurrencySeparator = QStringLiteral("------------");
bool IsCurrencySeparator(const QString& item);

// The category is currency and the settings group its values in thousands.
bool CurrencyWithSeparators(int category);

// A currency as the lists show it: its code, or its name when the setting asks for names.
QString CurrencyDisplayText(int index);
// The first currency shown as text, or whose code is code; -1 when there is none.
int FindCurrencyByDisplayText(const QString& text);
int FindCurrencyByCode(const QString& code);

// The items of the two unit lists of a category and the positions to select in the
// source and the target list (-1: nothing matched).
struct UnitList {
    QStringList items;
    int source = -1;
    int target = -1;
};
UnitList BuildUnitList(int category);

// Makes code the newest favourite currency unless it is one already (the oldest drops
// out); true when the favourites changed.
bool PromoteFavourite(const QString& code);

// The display text converted from unit from to unit to, as the converter shows it.
QString ConvertDisplay(int category, int from, int to, const QString& display);
