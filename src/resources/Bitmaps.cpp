#include "resources/Bitmaps.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QPixmap render(const QString& path) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QPixmap();
    const QSize size = renderer.defaultSize();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QPixmap loadBitmap(int id) {
    return render(QStringLiteral(":/bitmaps/%1.svg").arg(id));
}

QPixmap loadToolbarBitmap(int id) {
    return render(QStringLiteral(":/toolbars/%1.svg").arg(id));
}
