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
           {1093, K::ComboBox, QString(), {8, 34, 140, 12}}}}},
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
