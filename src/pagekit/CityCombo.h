#pragma once

class QComboBox;

// Fills a sorted city list with every city's shown name (CityDisplayName); a renamed city's
// item carries its other English name, which typing into the list finds as well.
void fillCityCombo(QComboBox* combo);
