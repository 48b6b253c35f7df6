#pragma once

#include "platform/PropertySheet.h"

class QCheckBox;
class QComboBox;

// The "Settings" page of the main settings sheet: the home city (MyHomeCCity), the hidden
// language switch of the city names (UseCCity), which only passes its value through, and the
// choice between today's time-zone rules and the city table's (zoneRules).
class CCityOption : public PropertyPage {
    Q_OBJECT
public:
    explicit CCityOption(QWidget* parent = nullptr);

    void onInitDialog() override;
    void onDestroy() override;

private:
    void OnLanguageClicked();
    void OnCitySelected();

    QCheckBox* m_language;
    QComboBox* m_cities;
    QCheckBox* m_zoneRules;
};
