/*
 * Lets the user choose the home city and the zone rules, writing each choice to the settings at
 * once. OnLanguageClicked is the common refresh: it refills the city list and selects the home
 * city again, after a change of rules as well as at the start.
 */
#include "home/ui/CityOption.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "pagekit/CityCombo.h"
#include "platform/ComboList.h"
#include "resources/ControlIds.h"
#include "resources/Strings.h"
#include "resources/TemplateIds.h"

#include <QCheckBox>
#include <QComboBox>

CCityOption::CCityOption(QWidget* parent)
    : PropertyPage(tmpl::CitySettings, parent),
      m_language(qobject_cast<QCheckBox*>(item(ctl::CityLanguage))),
      m_cities(qobject_cast<QComboBox*>(item(ctl::CityList))),
      m_zoneRules(qobject_cast<QCheckBox*>(item(ctl::CityZoneRules))) {
    m_language->hide();
    m_zoneRules->setText(loadString(strid::TodaysZoneRules));
    connect(m_zoneRules, &QCheckBox::toggled, this, [this](bool checked) {
        settings().zoneRules = checked ? 1 : 0;
        OnLanguageClicked(); // the names follow the rules
    });
    connect(m_language, &QCheckBox::clicked, this, &CCityOption::OnLanguageClicked);
    // Only the user's choice counts; refilling the list is no selection.
    connect(m_cities, &QComboBox::activated, this, &CCityOption::OnCitySelected);
}

void CCityOption::onInitDialog() {
    // The language box is set first: a change of the rules box below fires toggled, and
    // OnLanguageClicked would then write UseCCity from a box not yet loaded.
    m_language->setChecked(settings().UseCCity == 1);
    m_zoneRules->setChecked(settings().zoneRules == 1);
    OnLanguageClicked();
}

void CCityOption::OnLanguageClicked() {
    settings().UseCCity = m_language->isChecked() ? 1 : 0;
    fillCityCombo(m_cities);
    // The index is checked before the name lookup, so an out-of-range setting never reaches it.
    const int home = settings().MyHomeCCity;
    const QString homeName = home >= 0 && home < kCityCount ? CityDisplayName(home) : QString();
    m_cities->setCurrentIndex(comboFindString(m_cities, 0, homeName));
}

void CCityOption::OnCitySelected() {
    // A name that is not found leaves the home city as it was.
    if (const std::optional<int> city = FindCityByName(m_cities->currentText()))
        settings().MyHomeCCity = *city;
}

void CCityOption::onDestroy() {
    settings().UseCCity = m_language->isChecked() ? 1 : 0;
}
