#include "platform/ComboList.h"

#include <QCollator>
#include <QComboBox>
#include <algorithm>

namespace {

// The device sorted list boxes by its regional settings, ignoring case.
const QCollator& listOrder() {
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

} // namespace

int comboAddSorted(QComboBox* combo, const QString& text) {
    // Binary search for the first item that sorts after text.
    int low = 0;
    int high = combo->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (listOrder().compare(combo->itemText(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    combo->insertItem(low, text);
    return low;
}

void comboFillSorted(QComboBox* combo, QStringList texts) {
    // Stable, so that equal texts keep their arrival order, as comboAddSorted keeps them.
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
        return listOrder().compare(a, b) < 0;
    });
    combo->clear();
    combo->addItems(texts);
}

int comboFindString(const QComboBox* combo, int after, const QString& prefix) {
    const int count = combo->count();
    if (count == 0)
        return -1;
    const int first = after < 0 || after >= count ? 0 : after + 1;
    for (int n = 0; n < count; ++n) {
        const int index = (first + n) % count;
        if (combo->itemText(index).startsWith(prefix, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}
