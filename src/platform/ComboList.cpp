#include "platform/ComboList.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListView>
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

// Qt's list search, which reads only the shown text, also reading each item's alias.
class AliasListView : public QListView {
public:
    void keyboardSearch(const QString& search) override {
        if (search.isEmpty() || !model())
            return;
        if (!m_typed.isValid() || m_typed.elapsed() > QApplication::keyboardInputInterval())
            m_typedText.clear();
        m_typed.start();
        // Another letter refines the search from the item found; the same letter again, or
        // a first letter, moves on to the next item.
        const bool again = m_typedText == search;
        m_typedText += search;
        const QString typed = again ? search : m_typedText;
        const int count = model()->rowCount(rootIndex());
        const int current = currentIndex().isValid() ? currentIndex().row() : 0;
        const int first = typed.size() > 1 ? current : current + 1;
        for (int n = 0; n < count; ++n) {
            const QModelIndex index = model()->index((first + n) % count, 0, rootIndex());
            if (index.data(Qt::DisplayRole).toString().startsWith(typed, Qt::CaseInsensitive) ||
                index.data(kComboAliasRole).toString().startsWith(typed, Qt::CaseInsensitive)) {
                setCurrentIndex(index);
                scrollTo(index);
                return;
            }
        }
    }

private:
    QElapsedTimer m_typed;
    QString m_typedText;
};

} // namespace

void comboSearchAliases(QComboBox* combo) {
    if (!dynamic_cast<AliasListView*>(combo->view()))
        combo->setView(new AliasListView);
}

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
