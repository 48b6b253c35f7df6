/*
 * Keeps the converter's chosen category and units in settings() and maps them to positions in the
 * unit lists. For most categories a list position is the unit's index. The currency list instead
 * shows favourites, a separator and then the whole table, so its positions are translated through
 * the display text and the currency code. PickUnit() stores a picked currency and may change the
 * favourites, after which a list from BuildUnitList() is out of date; ConversionUnits() gives the
 * indices that ConvertDisplay() takes.
 */
#include "converter/UnitChoice.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/UnitTables.h"

#include <algorithm>

namespace {

// The clamp keeps loops over the entries within the capacity, whatever count the table holds.
int tableCount() {
    return std::clamp(currencyTable().count, 0, kCurrencyCapacity);
}

int inRangeOrZero(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

} // namespace

bool IsCurrencySeparator(const QString& item) {
    return item.startsWith(QLatin1String("----"));
}

// A stored value out of range reads as the currency category; the setting itself is left as it is.
int ChosenCategory() {
    return settings().lastUINT >= 0 && settings().lastUINT < kUnitCategoryCount
               ? settings().lastUINT
               : kCurrencyCategory;
}

bool ChooseCategory(int index) {
    if (index < 0 || index >= kUnitCategoryCount)
        return false;
    settings().lastUINT = index;
    return true;
}

bool CurrencyWithSeparators(int category) {
    return category == kCurrencyCategory && settings().currencycomma == 1;
}

QString CurrencyDisplayText(int index) {
    if (index < 0 || index >= tableCount())
        return QString();
    const CurrencyEntry& entry = currencyTable().entries[index];
    return settings().CurrencyDisp == 1 ? entry.code : entry.name;
}

// Searches by what is shown now, code or name, so a text taken before CurrencyDisp changed may not
// be found. Of entries that look alike, the first is returned.
int FindCurrencyByDisplayText(const QString& text) {
    for (int i = 0; i < tableCount(); ++i) {
        if (CurrencyDisplayText(i) == text)
            return i;
    }
    return -1;
}

int FindCurrencyByCode(const QString& code) {
    for (int i = 0; i < tableCount(); ++i) {
        if (currencyTable().entries[i].code == code)
            return i;
    }
    return -1;
}

UnitList BuildUnitList(int category) {
    UnitList list;
    if (category != kCurrencyCategory) {
        const int count = UnitCount(category);
        for (int i = 0; i < count; ++i)
            list.items << unitNames().names[category][i];
        if (count > 0 && category >= 0 && category < kUnitCategoryCount) {
            // A stored position may not fit this category's list; it then falls back to the first
            // unit.
            list.source = inRangeOrZero(settings().sUNIT1[category], count);
            list.target = inRangeOrZero(settings().sUNIT2[category], count);
        }
        return list;
    }
    for (const QString& code : settings().favCurrencies) {
        const int index = FindCurrencyByCode(code);
        if (index < 0 || code.isEmpty())
            continue;
        // The size before appending is the position the item is about to get. With EUR and GBP as
        // favourites they take 0 and 1, the separator 2, and table entry 0 comes at 3.
        if (code == settings().lastCurrency1 && list.source < 0)
            list.source = int(list.items.size());
        if (code == settings().lastCurrency2 && list.target < 0)
            list.target = int(list.items.size());
        list.items << CurrencyDisplayText(index);
    }
    if (!list.items.isEmpty())
        list.items << kCurrencySeparator;
    for (int i = 0; i < tableCount(); ++i) {
        // Only a currency not already found among the favourites is placed in the table part; one
        // found in neither leaves the position negative.
        if (list.source < 0 && currencyTable().entries[i].code == settings().lastCurrency1)
            list.source = int(list.items.size());
        if (list.target < 0 && currencyTable().entries[i].code == settings().lastCurrency2)
            list.target = int(list.items.size());
        list.items << CurrencyDisplayText(i);
    }
    return list;
}

int ShownPosition(int category, const UnitList& list, int shownIndex, const QString& shownText,
                  int fallback) {
    if (category != kCurrencyCategory)
        return shownIndex >= 0 && shownIndex < list.items.size() ? shownIndex : fallback;
    // A currency can stand in the list twice; the first place, among the favourites, is the one
    // returned. The separator and unknown texts match no currency and give the fallback.
    const int index = FindCurrencyByDisplayText(shownText);
    const int at = index < 0 ? -1 : int(list.items.indexOf(CurrencyDisplayText(index)));
    return at >= 0 ? at : fallback;
}

UnitPick PickUnit(int category, bool source, const QStringList& items, int at) {
    UnitPick pick;
    pick.position = at;
    if (category != kCurrencyCategory || at < 0 || at >= items.size())
        return pick;
    // With two favourites the separator is at 2, so picking 2 gives position 1.
    if (IsCurrencySeparator(items[at])) {
        // Refused: the favourite above it is taken instead, and converted with, so that the
        // value shown always belongs to the unit shown.
        pick.position = qMax(0, at - 1);
        pick.refused = true;
    }
    const int index = FindCurrencyByDisplayText(items[pick.position]);
    if (index >= 0) {
        const QString code = currencyTable().entries[index].code;
        (source ? settings().lastCurrency1 : settings().lastCurrency2) = code;
        // The position still refers to the items passed in; when this returns true, a newly built
        // list has its favourites in other places.
        pick.favouritesChanged = PromoteFavourite(code);
    }
    return pick;
}

// The position is stored unchecked; for categories other than currency, BuildUnitList() checks it
// against the unit count when reading.
void StoreUnitPosition(int category, bool source, int position) {
    if (category >= 0 && category < kUnitCategoryCount)
        (source ? settings().sUNIT1 : settings().sUNIT2)[category] = position;
}

UnitPair ConversionUnits(int category, int sourceAt, const QString& sourceText, int targetAt,
                         const QString& targetText) {
    if (category != kCurrencyCategory)
        return {sourceAt, targetAt};
    // Currency positions are no table indices, so the texts decide. A text that matches no
    // currency leaves the index stored earlier in use, and the conversion goes on with that one.
    const int source = FindCurrencyByDisplayText(sourceText);
    const int target = FindCurrencyByDisplayText(targetText);
    if (source >= 0)
        settings().sUNIT1[kCurrencyCategory] = source;
    if (target >= 0)
        settings().sUNIT2[kCurrencyCategory] = target;
    return {settings().sUNIT1[kCurrencyCategory], settings().sUNIT2[kCurrencyCategory]};
}

bool PromoteFavourite(const QString& code) {
    QString* const favourites = settings().favCurrencies;
    // A favourite already in the list keeps its place, so picking it again does not reorder the
    // list.
    if (code.isEmpty() || std::find(favourites, favourites + Settings::kFavouriteSlots, code) !=
                              favourites + Settings::kFavouriteSlots)
        return false;
    // Shifted from the back because the ranges overlap, and the last favourite drops out. If the
    // slots held EUR, GBP and CHF, adding USD would give USD, EUR, GBP.
    std::move_backward(favourites, favourites + Settings::kFavouriteSlots - 1,
                       favourites + Settings::kFavouriteSlots);
    favourites[0] = code;
    return true;
}

QString ConvertDisplay(int category, int from, int to, const QString& display) {
    const CNumberText number;
    const bool grouped = CurrencyWithSeparators(category);
    // One flag governs both directions: when results are grouped, the commas in the shown text are
    // removed before it is parsed, so "1,234.5" is read as 1234.5.
    const double value = number.ParseNumber(grouped ? number.RemoveCommas(display) : display);
    return FormatResult(category, ConvertValue(category, from, to, value), settings().currencydot,
                        grouped);
}
