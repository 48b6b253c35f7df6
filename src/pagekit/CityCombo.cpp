/*
 * Fills the list in two passes: the names go in sorted, then each alias is matched to its item by
 * text, as sorting loses the table's order.
 */
#include "pagekit/CityCombo.h"

#include "base/CityTable.h"
#include "platform/ComboList.h"

#include <QComboBox>
#include <QHash>

void fillCityCombo(QComboBox* combo) {
    comboSearchAliases(combo);
    QStringList names;
    names.reserve(kCityCount);
    QHash<QString, QString> otherNames;
    for (int i = 0; i < kCityCount; ++i) {
        const QString name = CityDisplayName(i);
        // A city without a name gets no item.
        if (name.isEmpty())
            continue;
        names << name;
        if (const QString other = CityOtherName(i); !other.isEmpty())
            otherNames.insert(name, other);
    }
    comboFillSorted(combo, names);
    for (int item = 0; item < combo->count(); ++item) {
        const auto other = otherNames.constFind(combo->itemText(item));
        if (other != otherNames.constEnd())
            combo->setItemData(item, *other, kComboAliasRole);
    }
}
