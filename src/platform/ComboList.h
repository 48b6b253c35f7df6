#pragma once

#include <QString>
#include <QStringList>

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
