#pragma once

#include <QString>
#include <QStringList>

// The choice of units on the converter: what its two unit lists hold, the favourite
// currencies and the conversion of the display, shared by the page and the terminal.

// The entry between the favourite currencies and the full list; it cannot be chosen.
inline const QString kCurrencySeparator = QStringLiteral("------------");
bool IsCurrencySeparator(const QString& item);

// The category the converter shows (setting lastUINT); a stored index past the table means
// the currency category.
int ChosenCategory();
// Makes index the shown category; false, and nothing stored, for an index past the table.
bool ChooseCategory(int index);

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

// Where a refilled list selects the unit it showed before (shownIndex, shownText), so that a
// swap outlives a refill; fallback when the new list does not hold it.
int ShownPosition(int category, const UnitList& list, int shownIndex, const QString& shownText,
                  int fallback);

// What choosing position `at` of a unit list (items) stores for the source or the target.
struct UnitPick {
    int position = -1;              // the position that stays chosen
    bool refused = false;           // the separator: the entry above it is taken instead
    bool favouritesChanged = false; // the lists are to be filled anew
};
// A chosen currency becomes the last one of its side and a favourite.
UnitPick PickUnit(int category, bool source, const QStringList& items, int at);
// Remembers position as the chosen unit of the source or target list of the category.
void StoreUnitPosition(int category, bool source, int position);

// The table units to convert between, from the lists' positions and texts. Currency lists
// are not in table order: their texts tell the currencies, which are remembered; a text that
// matches none keeps the currency remembered last.
struct UnitPair {
    int from = 0;
    int to = 0;
};
UnitPair ConversionUnits(int category, int sourceAt, const QString& sourceText, int targetAt,
                         const QString& targetText);

// Makes code the newest favourite currency unless it is one already (the oldest drops
// out); true when the favourites changed.
bool PromoteFavourite(const QString& code);

// The display text converted from unit from to unit to, as the converter shows it.
QString ConvertDisplay(int category, int from, int to, const QString& display);
