#include "resources/DialogTemplates.h"

#include "resources/BitmapIds.h"
#include "resources/ControlIds.h"
#include "resources/TemplateIds.h"

#include <QHash>

namespace {

using K = ControlKind;

const QHash<int, DialogTemplate>& templates() {
    static const QHash<int, DialogTemplate> table = {
        // About box: icon and version line at the top, the logo under them.
        {tmpl::About,
         {tmpl::About,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {205, 170},
          {{-1, K::Icon, QString(), {8, 8, 26, 20}, bmp::AppIcon},
           {ctl::AboutVersion, K::Static, QString(), {36, 10, 160, 10}},
           {-1, K::Bitmap, QString(), {8, 36, 96, 24}, bmp::Logo},
           {ctl::AboutLine, K::Static, QString(), {8, 66, 188, 10}},
           {ctl::AboutText, K::Static, QString(), {8, 80, 188, 60}},
           {ctl::Ok, K::DefaultButton, QStringLiteral("OK"), {146, 148, 50, 14}}}}},
        // Main settings page: the home city. The language check box is hidden; it only
        // passes its value through.
        {tmpl::CitySettings,
         {tmpl::CitySettings,
          QStringLiteral("Settings"),
          QStringLiteral("Tahoma"),
          10,
          {165, 129},
          {{ctl::CityLanguage, K::CheckBox, QString(), {8, 6, 10, 10}},
           {-1, K::Static, QStringLiteral("My Home City:"), {8, 22, 100, 10}},
           // Drop-down lists are given the height of their closed box.
           {ctl::CityList, K::ComboBox, QString(), {8, 34, 140, 12}},
           // Today's time-zone rules and currencies, or the city table's.
           {ctl::CityZoneRules, K::CheckBox, QString(), {8, 56, 150, 10}}}}},
        // Alarm dialog: two alarms with hour, minute and up-down, the sound and Test, then
        // OK and Cancel.
        {tmpl::Alarm,
         {tmpl::Alarm,
          QStringLiteral("Alarm"),
          QStringLiteral("Tahoma"),
          10,
          {180, 88},
          {{ctl::AlarmCheck1, K::CheckBox, QStringLiteral("Alarm1"), {8, 9, 40, 10}},
           {ctl::AlarmHour1, K::Edit, QString(), {50, 8, 16, 13}},
           {-1, K::Static, QStringLiteral(":"), {67, 9, 4, 10}},
           {ctl::AlarmMinute1, K::Edit, QString(), {72, 8, 16, 13}},
           {ctl::AlarmUpDown1, K::UpDown, QString(), {89, 8, 10, 13}},
           {ctl::AlarmCheck2, K::CheckBox, QStringLiteral("Alarm2"), {8, 27, 40, 10}},
           {ctl::AlarmHour2, K::Edit, QString(), {50, 26, 16, 13}},
           {-1, K::Static, QStringLiteral(":"), {67, 27, 4, 10}},
           {ctl::AlarmMinute2, K::Edit, QString(), {72, 26, 16, 13}},
           {ctl::AlarmUpDown2, K::UpDown, QString(), {89, 26, 10, 13}},
           {-1, K::Static, QStringLiteral("Sound"), {8, 47, 40, 10}},
           {ctl::AlarmSound, K::ComboBox, QString(), {50, 46, 80, 13}},
           {ctl::AlarmTest, K::Button, QStringLiteral("Test"), {134, 46, 40, 13}},
           {ctl::Ok, K::DefaultButton, QStringLiteral("OK"), {80, 68, 45, 14}},
           {ctl::Cancel, K::Button, QStringLiteral("Cancel"), {129, 68, 45, 14}}}}},
        // World city page: the city list, which the page keeps out of view until its name
        // bar is tapped.
        {tmpl::WorldCity,
         {tmpl::WorldCity,
          QString(),
          QStringLiteral("Tahoma"),
          8,
          {192, 152},
          {{ctl::CityList, K::ComboBox, QString(), {6, 77, 121, 12}}}}},
        // Converter page: target and source unit above each other, the converted value
        // and the display beside them; the keypad is the page's own.
        {tmpl::Converter,
         {tmpl::Converter,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {187, 152},
          {{ctl::ConverterTarget, K::ComboBox, QString(), {1, 1, 51, 12}},
           {ctl::ConverterSource, K::ComboBox, QString(), {1, 15, 51, 12}},
           {ctl::ConverterResult, K::Static, QString(), {54, 2, 82, 10}},
           {ctl::ConverterDisplay, K::Static, QString(), {54, 14, 82, 11}}}}},
        // Exchange-rate page of the main settings sheet; texts are set from the string table.
        // As wide as the sheet's first page, so that texts longer than their handheld boxes
        // may run on to the right; the rate server row at the foot is ours.
        {tmpl::ExchangeRate,
         {tmpl::ExchangeRate,
          QStringLiteral("Exchange Rate"),
          QStringLiteral("Tahoma"),
          10,
          {165, 142},
          {{ctl::RateTableLabel, K::Static, QString(), {4, 2, 130, 8}},
           {ctl::RateName, K::Edit, QString(), {5, 11, 61, 12}},
           {ctl::RateValue, K::Edit, QString(), {71, 11, 40, 12}},
           {ctl::RateList, K::ListView, QString(), {3, 25, 132, 63}},
           {ctl::RateComma, K::CheckBox, QString(), {6, 90, 50, 9}},
           {ctl::RateLastDownload, K::Static, QString(), {61, 90, 100, 8}},
           {ctl::RateDecimals, K::Edit, QString(), {6, 99, 15, 13}},
           {ctl::RateDecimalsUpDown, K::UpDown, QString(), {20, 99, 9, 13}},
           {ctl::RateDecimalLabel, K::Static, QString(), {31, 101, 54, 8}},
           {ctl::RateDownload, K::Button, QString(), {86, 100, 74, 12}},
           {ctl::RateDisplayLabel, K::Static, QString(), {67, 115, 94, 8}},
           {ctl::RateDisplay, K::ComboBox, QString(), {5, 113, 59, 12}},
           {ctl::RateServerLabel, K::Static, QString(), {4, 130, 50, 8}},
           {ctl::RateServer, K::Edit, QString(), {54, 128, 106, 12}}}}},
        // The page bar's dialog bar: no controls of its own.
        {tmpl::PageBar, {tmpl::PageBar, QString(), QStringLiteral("Tahoma"), 10, {153, 19}, {}}},
        // Trips page of the expense settings sheet.
        {tmpl::Trips,
         {tmpl::Trips,
          QStringLiteral("Trips"),
          QStringLiteral("Tahoma"),
          10,
          {187, 167},
          {{ctl::TripNameLabel, K::Static, QStringLiteral("Trip Name"), {6, 4, 100, 10}},
           {ctl::TripName, K::Edit, QString(), {6, 15, 120, 13}},
           {ctl::TripAdd, K::DefaultButton, QStringLiteral("Add"), {130, 15, 51, 13}},
           {ctl::TripList, K::ListBox, QString(), {6, 32, 120, 104}},
           {ctl::TripRename, K::Button, QStringLiteral("Rename"), {130, 32, 51, 14}},
           {ctl::TripDelete, K::Button, QStringLiteral("Delete"), {130, 50, 51, 14}},
           {ctl::TripExport, K::Button, QStringLiteral("Export"), {130, 68, 51, 14}},
           {ctl::TripHint, K::Static, QString(), {6, 140, 175, 22}}}}},
        // Rename dialog shared by trips, categories and items.
        {tmpl::Rename,
         {tmpl::Rename,
          QStringLiteral("Rename"),
          QStringLiteral("Tahoma"),
          10,
          {131, 48},
          {{ctl::RenameName, K::Edit, QString(), {6, 8, 119, 13}},
           {ctl::RenameOk, K::DefaultButton, QStringLiteral("OK"), {18, 28, 45, 14}},
           {ctl::Cancel, K::Button, QStringLiteral("Cancel"), {68, 28, 45, 14}}}}},
        // Item page: categories above, the selected category's items below.
        {tmpl::Items,
         {tmpl::Items,
          QStringLiteral("Item"),
          QStringLiteral("Tahoma"),
          10,
          {187, 177},
          {{ctl::CategoryLabel, K::Static, QStringLiteral("Expense Category"), {6, 3, 120, 10}},
           {ctl::CategoryName, K::Edit, QString(), {6, 14, 120, 13}},
           {ctl::CategoryAdd, K::Button, QStringLiteral("Add"), {130, 14, 51, 13}},
           {ctl::CategoryList, K::ListBox, QString(), {6, 30, 120, 54}},
           {ctl::CategoryRename, K::Button, QStringLiteral("Rename"), {130, 30, 51, 14}},
           {ctl::CategoryDelete, K::Button, QStringLiteral("Delete"), {130, 48, 51, 14}},
           {ctl::ItemLabel, K::Static, QStringLiteral("Item"), {6, 88, 120, 10}},
           {ctl::ItemName, K::Edit, QString(), {6, 99, 120, 13}},
           {ctl::ItemAdd, K::Button, QStringLiteral("Add"), {130, 99, 51, 13}},
           {ctl::ItemList, K::ListBox, QString(), {6, 115, 120, 58}},
           {ctl::ItemRename, K::Button, QStringLiteral("Rename"), {130, 115, 51, 14}},
           {ctl::ItemDelete, K::Button, QStringLiteral("Delete"), {130, 133, 51, 14}}}}},
        // Column page: which columns the expense list shows, in which order.
        {tmpl::Columns,
         {tmpl::Columns,
          QStringLiteral("Title"),
          QStringLiteral("Tahoma"),
          10,
          {161, 139},
          {{ctl::ColumnHeading, K::Static, QString(), {6, 3, 149, 28}},
           {ctl::ColumnList, K::ListView, QString(), {6, 33, 149, 102}},
           {ctl::ColumnHiddenEdit, K::Edit, QString(), {0, 0, 1, 1}}}}},
        // Note dialog: one multi-line editor filling the dialog.
        {tmpl::Note,
         {tmpl::Note,
          QStringLiteral("Note"),
          QStringLiteral("Tahoma"),
          10,
          {187, 182},
          {{ctl::NoteInk, K::MultiLineEdit, QStringLiteral("Note"), {7, 7, 173, 170}}}}},
        // Plan dialog: kind, subject, date and time, note. The labels and fields are as wide
        // as their texts need in the dialog font. The reminder box and its lead time are
        // never shown.
        {tmpl::Plan,
         {tmpl::Plan,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {187, 118},
          {{-1, K::Static, QStringLiteral("My Plan"), {46, 2, 87, 10}},
           {ctl::PlanIconLabel, K::Static, QStringLiteral("icon:"), {6, 16, 40, 10}},
           {ctl::PlanKind, K::ComboBox, QString(), {46, 14, 84, 12}},
           {ctl::PlanSubjectLabel, K::Static, QStringLiteral("Subject:"), {6, 31, 40, 10}},
           {ctl::PlanSubject, K::Edit, QString(), {46, 29, 134, 12}},
           {ctl::PlanDateLabel, K::Static, QStringLiteral("Date:"), {6, 46, 40, 10}},
           {ctl::PlanDate, K::DatePicker, QString(), {46, 44, 80, 12}},
           {ctl::PlanTime, K::Edit, QString(), {130, 44, 50, 12}},
           {ctl::PlanNoteLabel, K::Static, QStringLiteral("Note:"), {6, 61, 40, 10}},
           {ctl::PlanNote, K::MultiLineEdit, QString(), {46, 59, 134, 36}},
           {ctl::PlanSave, K::DefaultButton, QStringLiteral("OK"), {46, 100, 44, 14}},
           {ctl::Cancel, K::Button, QStringLiteral("Cancel"), {96, 100, 44, 14}},
           {ctl::PlanReminder, K::CheckBox, QStringLiteral("Reminder:"), {19, 105, 45, 10}},
           {ctl::PlanLeadTime, K::ComboBox, QString(), {67, 105, 48, 12}}}}},
        // Expense entry.
        {tmpl::ExpenseEntry,
         {tmpl::ExpenseEntry,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {138, 139},
          {{ctl::ExpenseTripLabel, K::Static, QStringLiteral("Trip"), {4, 4, 45, 10}},
           {ctl::ExpenseTrip, K::ComboBox, QString(), {50, 2, 84, 12}},
           {ctl::ExpenseDateLabel, K::Static, QStringLiteral("Date"), {4, 19, 45, 10}},
           {ctl::ExpenseDate, K::DatePicker, QString(), {50, 17, 84, 12}},
           {ctl::ExpensePaymentLabel, K::Static, QStringLiteral("Payment"), {4, 34, 45, 10}},
           {ctl::ExpensePayment, K::ComboBox, QString(), {50, 32, 84, 12}},
           {ctl::ExpenseCategory, K::ComboBox, QString(), {4, 47, 64, 12}},
           {ctl::ExpenseItem, K::EditCombo, QString(), {70, 47, 64, 12}},
           {ctl::ExpenseAmountLabel, K::Static, QStringLiteral("Amount"), {4, 64, 45, 10}},
           {ctl::ExpenseCurrency, K::ComboBox, QString(), {50, 62, 38, 12}},
           {ctl::ExpenseAmount, K::Edit, QString(), {90, 62, 44, 12}},
           {ctl::ExpenseReceipt, K::CheckBox, QStringLiteral("Receipt"), {50, 77, 84, 10}},
           {ctl::ExpenseNoteLabel, K::Static, QStringLiteral("Note"), {4, 92, 45, 10}},
           {ctl::ExpenseNote, K::MultiLineEdit, QString(), {50, 90, 84, 31}},
           {ctl::ExpenseSave, K::DefaultButton, QStringLiteral("OK"), {50, 124, 40, 14}},
           {ctl::Cancel, K::Button, QStringLiteral("Cancel"), {94, 124, 40, 14}}}}},
        // Expense export; its labels stand left of the controls they name, and the combo
        // boxes are one line high (they drop their own lists).
        {tmpl::Export,
         {tmpl::Export,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {151, 98},
          {{-1, K::Static, QStringLiteral("File Name:"), {8, 20, 56, 10}},
           {ctl::ExportName, K::Edit, QStringLiteral("roamwise"), {66, 19, 77, 12}},
           {-1, K::Static, QStringLiteral("Type:"), {8, 32, 56, 10}},
           {ctl::ExportType, K::ComboBox, QString(), {66, 31, 77, 12}},
           {-1, K::Static, QStringLiteral("Location:"), {8, 45, 56, 10}},
           {ctl::ExportLocation, K::ComboBox, QString(), {66, 44, 77, 12}},
           {-1, K::Static, QStringLiteral("Currency:"), {8, 59, 56, 10}},
           {ctl::ExportCurrency, K::ComboBox, QString(), {66, 58, 77, 12}},
           {ctl::ExportOk, K::DefaultButton, QStringLiteral("OK"), {62, 78, 40, 14}},
           {ctl::Cancel, K::Button, QStringLiteral("Cancel"), {104, 78, 39, 14}}}}},
        // Ends itself during initialisation; never seen.
        {tmpl::Reactivate,
         {tmpl::Reactivate, QStringLiteral("Dialog"), QStringLiteral("System"), 10, {187, 98}, {}}},
    };
    return table;
}

} // namespace

const DialogTemplate* findDialogTemplate(int id) {
    const auto it = templates().constFind(id);
    return it == templates().constEnd() ? nullptr : &it.value();
}

QRect dialogUnitsToPixels(const QRect& units) {
    return QRect(units.x() * 5 / 4, units.y() * 13 / 8, units.width() * 5 / 4,
                 units.height() * 13 / 8);
}

QSize dialogUnitsToPixels(const QSize& units) {
    return QSize(units.width() * 5 / 4, units.height() * 13 / 8);
}
