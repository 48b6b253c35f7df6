/*
 * Looks up the names of controls in one constant table, keyed by template id and control id
 * together. Control ids repeat from template to template, so the control id alone would not tell
 * which name is meant. A pair without an entry gives an empty string rather than an error.
 */
#include "resources/ControlNames.h"

#include "resources/ControlIds.h"
#include "resources/TemplateIds.h"

#include <QHash>

// Both parameters are plain ints, so the compiler accepts them in the wrong order; the template id
// must come first, as in the keys.
QString controlName(int templateId, int controlId) {
    // For example, 1093 is "My Home City" under tmpl::CitySettings but "City" under
    // tmpl::WorldCity. Keep each pair unique, as a later duplicate replaces the earlier name
    // without a warning. Controls with id -1 cannot be told apart here, because a template may
    // hold several of them.
    static const QHash<QPair<int, int>, QString> names = {
        {{tmpl::CitySettings, ctl::CityList}, QStringLiteral("My Home City")},
        {{tmpl::Alarm, ctl::AlarmHour1}, QStringLiteral("Alarm1 hour")},
        {{tmpl::Alarm, ctl::AlarmMinute1}, QStringLiteral("Alarm1 minute")},
        {{tmpl::Alarm, ctl::AlarmUpDown1}, QStringLiteral("Alarm1 minute up or down")},
        {{tmpl::Alarm, ctl::AlarmHour2}, QStringLiteral("Alarm2 hour")},
        {{tmpl::Alarm, ctl::AlarmMinute2}, QStringLiteral("Alarm2 minute")},
        {{tmpl::Alarm, ctl::AlarmUpDown2}, QStringLiteral("Alarm2 minute up or down")},
        {{tmpl::WorldCity, ctl::CityList}, QStringLiteral("City")},
        {{tmpl::Converter, ctl::ConverterTarget}, QStringLiteral("Convert to")},
        {{tmpl::Converter, ctl::ConverterSource}, QStringLiteral("Convert from")},
        {{tmpl::ExchangeRate, ctl::RateName}, QStringLiteral("Currency")},
        {{tmpl::ExchangeRate, ctl::RateValue}, QStringLiteral("Rate")},
        {{tmpl::ExchangeRate, ctl::RateList}, QStringLiteral("Exchange rates")},
        {{tmpl::ExchangeRate, ctl::RateDecimals}, QStringLiteral("Decimal places")},
        {{tmpl::ExchangeRate, ctl::RateDecimalsUpDown},
         QStringLiteral("Decimal places up or down")},
        {{tmpl::Trips, ctl::TripList}, QStringLiteral("Trips")},
        {{tmpl::Rename, ctl::RenameName}, QStringLiteral("New name")},
        {{tmpl::Items, ctl::CategoryList}, QStringLiteral("Expense categories")},
        {{tmpl::Items, ctl::ItemList}, QStringLiteral("Items")},
        {{tmpl::Columns, ctl::ColumnList}, QStringLiteral("Columns")},
        {{tmpl::Columns, ctl::ColumnHiddenEdit}, QStringLiteral("Column")},
        {{tmpl::Plan, ctl::PlanTime}, QStringLiteral("Time")},
        {{tmpl::ExpenseEntry, ctl::ExpenseCategory}, QStringLiteral("Category")},
        {{tmpl::ExpenseEntry, ctl::ExpenseItem}, QStringLiteral("Item")},
        {{tmpl::ExpenseEntry, ctl::ExpenseCurrency}, QStringLiteral("Currency")},
        {{tmpl::ExpenseEntry, ctl::ExpenseAmount}, QStringLiteral("Amount")},
        {{tmpl::Export, ctl::ExportName}, QStringLiteral("File name")},
        {{tmpl::Export, ctl::ExportType}, QStringLiteral("Type")},
        {{tmpl::Export, ctl::ExportLocation}, QStringLiteral("Location")},
        {{tmpl::Export, ctl::ExportCurrency}, QStringLiteral("Currency")},
    };
    // A missing pair yields a default-constructed QString, as for ctl::AlarmTest in tmpl::Alarm, a
    // button that carries its own text.
    return names.value({templateId, controlId});
}
