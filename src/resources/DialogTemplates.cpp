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
          {{-1, K::Icon, QString(), {8, 8, 21, 20}, 128},
           {1037, K::Static, QString(), {36, 10, 160, 10}},
           {-1, K::Bitmap, QString(), {8, 36, 96, 24}, 167},
           {1038, K::Static, QString(), {8, 66, 188, 10}},
           {1023, K::Static, QString(), {8, 80, 188, 60}},
           {1, K::DefaultButton, QStringLiteral("OK"), {146, 148, 50, 14}}}}},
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
