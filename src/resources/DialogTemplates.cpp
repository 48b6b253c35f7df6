#include "resources/DialogTemplates.h"

#include <QHash>

namespace {

using K = ControlKind;

const QHash<int, DialogTemplate>& templates() {
    static const QHash<int, DialogTemplate> table = {
        // About box: icon and version line at the top, the logo under them.
        {100,
         {100,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {205, 170},
          {{-1, K::Icon, QString(), {8, 8, 26, 20}, 128},
           {1037, K::Static, QString(), {36, 10, 160, 10}},
           {-1, K::Bitmap, QString(), {8, 36, 96, 24}, 167},
           {1038, K::Static, QString(), {8, 66, 188, 10}},
           {1023, K::Static, QString(), {8, 80, 188, 60}},
           {1, K::DefaultButton, QStringLiteral("OK"), {146, 148, 50, 14}}}}},
        // Main settings page: the home city. The language check box is hidden; it only
        // passes its value through.
        {136,
         {136,
          QStringLiteral("Settings"),
          QStringLiteral("Tahoma"),
          10,
          {165, 129},
          {{1004, K::CheckBox, QString(), {8, 6, 10, 10}},
           {-1, K::Static, QStringLiteral("My Home City:"), {8, 22, 100, 10}},
           // Drop-down lists are given the height of their closed box.
           {1093, K::ComboBox, QString(), {8, 34, 140, 12}},
           // Today's time-zone rules and currencies, or the city table's.
           {1095, K::CheckBox, QString(), {8, 56, 150, 10}}}}},
        // Alarm dialog: two alarms with hour, minute and up-down, the sound and Test.
        {182,
         {182,
          QStringLiteral("Alarm"),
          QStringLiteral("Tahoma"),
          10,
          {187, 168},
          // "Alarm1" as wide as its twin below, so that its "1" is not cut off.
          {{1078, K::CheckBox, QStringLiteral("Alarm1"), {18, 20, 39, 8}},
           {1070, K::Edit, QString(), {59, 20, 9, 12}},
           {-1, K::Static, QStringLiteral(":"), {68, 20, 4, 10}},
           {105, K::Edit, QString(), {72, 20, 8, 12}},
           {1086, K::UpDown, QString(), {82, 19, 10, 10}},
           {1079, K::CheckBox, QStringLiteral("Alarm2"), {18, 44, 39, 8}},
           {1072, K::Edit, QString(), {59, 44, 9, 12}},
           {-1, K::Static, QStringLiteral(":"), {69, 44, 4, 10}},
           {106, K::Edit, QString(), {73, 44, 8, 12}},
           {1087, K::UpDown, QString(), {83, 43, 9, 10}},
           {-1, K::Static, QStringLiteral("Sound"), {19, 63, 22, 10}},
           {1035, K::ComboBox, QString(), {42, 62, 53, 12}},
           {1001, K::Button, QStringLiteral("Test"), {97, 62, 21, 11}},
           {1, K::DefaultButton, QStringLiteral("OK"), {132, 148, 50, 14}}}}},
        // World city page: the city list, which the page keeps out of view until its name
        // bar is tapped.
        {214,
         {214,
          QString(),
          QStringLiteral("Tahoma"),
          8,
          {192, 152},
          {{1093, K::ComboBox, QString(), {6, 77, 121, 12}}}}},
        // Converter page: target and source unit above each other, the converted value
        // and the display beside them; the keypad is the page's own.
        {196,
         {196,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {187, 152},
          {{1036, K::ComboBox, QString(), {1, 1, 51, 12}},
           {1035, K::ComboBox, QString(), {1, 15, 51, 12}},
           {1039, K::Static, QString(), {54, 2, 82, 10}},
           {1038, K::Static, QString(), {54, 14, 82, 11}}}}},
        // Exchange-rate page of the main settings sheet; texts are set from the string table.
        // As wide as the sheet's first page, so that texts longer than their handheld boxes
        // may run on to the right; the rate server row at the foot is ours.
        {195,
         {195,
          QStringLiteral("Exchange Rate"),
          QStringLiteral("Tahoma"),
          10,
          {165, 142},
          {{1010, K::Static, QString(), {4, 2, 130, 8}},
           {1040, K::Edit, QString(), {5, 11, 61, 12}},
           {1041, K::Edit, QString(), {71, 11, 40, 12}},
           {1017, K::ListView, QString(), {3, 25, 132, 63}},
           {1016, K::CheckBox, QString(), {6, 90, 50, 9}},
           {1019, K::Static, QString(), {61, 90, 100, 8}},
           {1011, K::Edit, QString(), {6, 99, 15, 13}},
           {1071, K::UpDown, QString(), {20, 99, 9, 13}},
           {1018, K::Static, QString(), {31, 101, 54, 8}},
           {1001, K::Button, QString(), {86, 100, 74, 12}},
           {1037, K::Static, QString(), {67, 115, 94, 8}},
           {1036, K::ComboBox, QString(), {5, 113, 59, 12}},
           {1043, K::Static, QString(), {4, 130, 50, 8}},
           {1042, K::Edit, QString(), {54, 128, 106, 12}}}}},
        // The page bar's dialog bar: no controls of its own.
        {131, {131, QString(), QStringLiteral("Tahoma"), 10, {153, 19}, {}}},
        // Trips page of the expense settings sheet.
        {139,
         {139,
          QStringLiteral("Trips"),
          QStringLiteral("Tahoma"),
          10,
          {187, 167},
          {{1024, K::Static, QStringLiteral("Trip Name"), {6, 4, 100, 10}},
           {1006, K::Edit, QString(), {6, 15, 120, 13}},
           {1008, K::DefaultButton, QStringLiteral("Add"), {130, 15, 51, 13}},
           {1017, K::ListBox, QString(), {6, 32, 120, 104}},
           {1001, K::Button, QStringLiteral("Rename"), {130, 32, 51, 14}},
           {1002, K::Button, QStringLiteral("Delete"), {130, 50, 51, 14}},
           {1003, K::Button, QStringLiteral("Export"), {130, 68, 51, 14}},
           {1010, K::Static, QString(), {6, 140, 175, 22}}}}},
        // Rename dialog shared by trips, categories and items.
        {142,
         {142,
          QStringLiteral("Rename"),
          QStringLiteral("Tahoma"),
          10,
          {131, 48},
          {{1000, K::Edit, QString(), {6, 8, 119, 13}},
           {1020, K::DefaultButton, QStringLiteral("OK"), {18, 28, 45, 14}},
           {2, K::Button, QStringLiteral("Cancel"), {68, 28, 45, 14}}}}},
        // Item page: categories above, the selected category's items below.
        {183,
         {183,
          QStringLiteral("Item"),
          QStringLiteral("Tahoma"),
          10,
          {187, 177},
          {{1028, K::Static, QStringLiteral("Expense Category"), {6, 3, 120, 10}},
           {1000, K::Edit, QString(), {6, 14, 120, 13}},
           {1007, K::Button, QStringLiteral("Add"), {130, 14, 51, 13}},
           {1017, K::ListBox, QString(), {6, 30, 120, 54}},
           {1005, K::Button, QStringLiteral("Rename"), {130, 30, 51, 14}},
           {1003, K::Button, QStringLiteral("Delete"), {130, 48, 51, 14}},
           {1029, K::Static, QStringLiteral("Item"), {6, 88, 120, 10}},
           {1040, K::Edit, QString(), {6, 99, 120, 13}},
           {1006, K::Button, QStringLiteral("Add"), {130, 99, 51, 13}},
           {1004, K::ListBox, QString(), {6, 115, 120, 58}},
           {1002, K::Button, QStringLiteral("Rename"), {130, 115, 51, 14}},
           {1001, K::Button, QStringLiteral("Delete"), {130, 133, 51, 14}}}}},
        // Column page: which columns the expense list shows, in which order.
        {213,
         {213,
          QStringLiteral("Title"),
          QStringLiteral("Tahoma"),
          10,
          {161, 139},
          {{1021, K::Static, QString(), {6, 3, 149, 28}},
           {1017, K::ListView, QString(), {6, 33, 149, 102}},
           {1000, K::Edit, QString(), {0, 0, 1, 1}}}}},
        // Note dialog: one multi-line editor filling the dialog.
        {135,
         {135,
          QStringLiteral("Note"),
          QStringLiteral("Tahoma"),
          10,
          {187, 182},
          {{1003, K::MultiLineEdit, QStringLiteral("Note"), {7, 7, 173, 170}}}}},
        // Plan dialog: kind, subject, date and time, note. The labels and fields are as wide
        // as their texts need in the dialog font. The reminder box and its lead time are
        // never shown.
        {218,
         {218,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {187, 118},
          {{-1, K::Static, QStringLiteral("My Plan"), {46, 2, 87, 10}},
           {1017, K::Static, QStringLiteral("icon:"), {2, 16, 44, 10}},
           {1035, K::ComboBox, QString(), {46, 14, 84, 12}},
           {1015, K::Static, QStringLiteral("Subject:"), {2, 31, 44, 10}},
           {1000, K::Edit, QString(), {46, 29, 134, 12}},
           {1014, K::Static, QStringLiteral("Date:"), {2, 46, 44, 10}},
           {1010, K::DatePicker, QString(), {46, 44, 80, 12}},
           {1041, K::Edit, QString(), {130, 44, 50, 12}},
           {1013, K::Static, QStringLiteral("Note:"), {2, 61, 44, 10}},
           {1040, K::MultiLineEdit, QString(), {46, 59, 134, 36}},
           {1016, K::DefaultButton, QStringLiteral("OK"), {46, 100, 44, 14}},
           {2, K::Button, QStringLiteral("Cancel"), {96, 100, 44, 14}},
           {1002, K::CheckBox, QStringLiteral("Reminder:"), {19, 105, 45, 10}},
           {1036, K::ComboBox, QString(), {67, 105, 48, 12}}}}},
        // Expense entry.
        {216,
         {216,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {138, 139},
          {{1024, K::Static, QStringLiteral("Trip"), {4, 4, 45, 10}},
           {1036, K::ComboBox, QString(), {50, 2, 84, 12}},
           {1025, K::Static, QStringLiteral("Date"), {4, 19, 45, 10}},
           {1010, K::DatePicker, QString(), {50, 17, 84, 12}},
           {1026, K::Static, QStringLiteral("Payment"), {4, 34, 45, 10}},
           {1037, K::ComboBox, QString(), {50, 32, 84, 12}},
           {1035, K::ComboBox, QString(), {4, 47, 64, 12}},
           {1017, K::EditCombo, QString(), {70, 47, 64, 12}},
           {1027, K::Static, QStringLiteral("Amount"), {4, 64, 45, 10}},
           {1014, K::ComboBox, QString(), {50, 62, 38, 12}},
           {1041, K::Edit, QString(), {90, 62, 44, 12}},
           {1002, K::CheckBox, QStringLiteral("Receipt"), {50, 77, 84, 10}},
           {1003, K::Static, QStringLiteral("Note"), {4, 92, 45, 10}},
           {1040, K::MultiLineEdit, QString(), {50, 90, 84, 31}},
           {1016, K::DefaultButton, QStringLiteral("OK"), {50, 124, 40, 14}},
           {2, K::Button, QStringLiteral("Cancel"), {94, 124, 40, 14}}}}},
        // Expense export; its labels are painted left of the controls, and the combo
        // boxes are one line high (they drop their own lists).
        {199,
         {199,
          QString(),
          QStringLiteral("Tahoma"),
          10,
          {151, 147},
          {{1000, K::Edit, QStringLiteral("roamwise"), {62, 19, 81, 12}},
           {1035, K::ComboBox, QString(), {62, 44, 81, 12}},
           {1036, K::ComboBox, QString(), {62, 58, 81, 12}},
           {1006, K::DefaultButton, QStringLiteral("OK"), {62, 76, 40, 14}},
           {2, K::Button, QStringLiteral("Cancel"), {104, 76, 39, 14}}}}},
        // Ends itself during initialisation; never seen.
        {227, {227, QStringLiteral("Dialog"), QStringLiteral("System"), 10, {187, 98}, {}}},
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
