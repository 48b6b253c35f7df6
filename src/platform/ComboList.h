#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;

// The item order and search of the handheld's sorted combo boxes, which Qt's combo box
// does not have. Both ignore case; the order is that of the regional settings.

// Inserts text at its sorted place (after equal texts); returns its index.
int comboAddSorted(QComboBox* combo, const QString& text);
// Replaces the items with texts in the order that adding them one by one with
// comboAddSorted gives, in one step (a list of all cities fills at once).
void comboFillSorted(QComboBox* combo, QStringList texts);
// The first item, searching from the one after `after` to the end and then from the top,
// that starts with prefix; after = -1 searches from the top. -1 when none does.
int comboFindString(const QComboBox* combo, int after, const QString& prefix);

// A second text an item is also found by when the user types into the open list, kept in
// the item's data under this role (a city's old name beside its new one).
constexpr int kComboAliasRole = Qt::UserRole + 1;
// Gives the combo box a list whose typing search matches an item's text or its alias; the
// typed letters gather as in Qt's own search. Once is enough; again changes nothing.
void comboSearchAliases(QComboBox* combo);
