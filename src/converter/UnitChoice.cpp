#include "converter/UnitChoice.h"

#include "base/CurrencyTable.h"
#include "base/NumberText.h"
#include "base/Settings.h"
#include "base/UnitTables.h"

#include <algorithm>

namespace {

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

bool CurrencyWithSeparators(int category) {
    return category == kCurrencyCategory && settings().currencycomma == 1;
}

QString CurrencyDisplayText(int index) {
    if (index < 0 || index >= tableCount())
        return QString();
    const CurrencyEntry& entry = currencyTable().entries[index];
    return settings().CurrencyDisp == 1 ? entry.code : entry.name;
}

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
            list.source = inRangeOrZero(settings().sUNIT1[category], count);
            list.target = inRangeOrZero(settings().sUNIT2[category], count);
        }
        return list;
    }
    for (const QString& code : settings().favCurrencies) {
        const int index = FindCurrencyByCode(code);
        if (index < 0 || code.isEmpty())
            continue;
        if (code == settings().lastCurrency1 && list.source < 0)
            list.source = int(list.items.size());
        if (code == settings().lastCurrency2 && list.target < 0)
            list.target = int(list.items.size());
        list.items << CurrencyDisplayText(index);
    }
    if (!list.items.isEmpty())
        list.items << kCurrencySeparator;
    for (int i = 0; i < tableCount(); ++i) {
        if (list.source < 0 && currencyTable().entries[i].code == settings().lastCurrency1)
            list.source = int(list.items.size());
        if (list.target < 0 && currencyTable().entries[i].code == settings().lastCurrency2)
            list.target = int(list.items.size());
        list.items << CurrencyDisplayText(i);
    }
    return list;
}

bool PromoteFavourite(const QString& code) {
    QString* const favourites = settings().favCurrencies;
    if (code.isEmpty() || std::find(favourites, favourites + Settings::kFavouriteSlots, code) !=
                              favourites + Settings::kFavouriteSlots)
        return false;
    std::move_backward(favourites, favourites + Settings::kFavouriteSlots - 1,
                       favourites + Settings::kFavouriteSlots);
    favourites[0] = code;
    return true;
}

QString ConvertDisplay(int category, int from, int to, const QString& display) {
    const CNumberText number;
    const bool grouped = CurrencyWithSeparators(category);
    const double value = number.ParseNumber(grouped ? number.RemoveCommas(display) : display);
    return FormatResult(category, ConvertValue(category, from, to, value), settings().currencydot,
                        grouped);
}
