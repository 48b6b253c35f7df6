#include "planner/ui/PlannerImages.h"

#include "planner/PlannerTree.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"

#include <QGuiApplication>

namespace {}

QIcon PlannerIcon(int image) {
    if (image < 0 || image >= planner::kImageCount)
        return QIcon();
    // A tree of thousands of rows shares seventeen icons; they are cut again only when the
    // screen's pixel density changes.
    static QList<QIcon> icons;
    static qreal iconRatio = 0;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (icons.isEmpty() || ratio != iconRatio) {
        icons.clear();
        for (int i = 0; i < planner::kImageCount; ++i) {
            // A selected row shows its picture as it is, not tinted.
            const QPixmap picture = loadImageListImage(bmp::PlannerImages, i);
            QIcon icon(picture);
            icon.addPixmap(picture, QIcon::Selected);
            icons.append(icon);
        }
        iconRatio = ratio;
    }
    return icons[image];
}
