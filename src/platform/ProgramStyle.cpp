/*
 * Draws the left and right arrow icons with the base style's own arrow primitives and leaves other
 * icons to QProxyStyle.
 */
#include "platform/ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    PrimitiveElement arrow;
    switch (icon) {
    case SP_ArrowLeft:
        arrow = PE_IndicatorArrowLeft;
        break;
    case SP_ArrowRight:
        arrow = PE_IndicatorArrowRight;
        break;
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The size Qt's own pictures of these arrows have, at the screen's pixel ratio.
    constexpr int kSide = 16;
    const qreal ratio = widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
    // At ratio 2 this is 32 by 32 pixels, while painting still uses 16 by 16 units.
    QPixmap pixmap(QSize(kSide, kSide) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QStyleOption drawn;
    if (widget)
        drawn.initFrom(widget);
    // Set after initFrom, which fills both from the widget; a disabled widget would otherwise give
    // a disabled arrow.
    drawn.rect = QRect(0, 0, kSide, kSide);
    drawn.state = State_Enabled;
    QPainter painter(&pixmap);
    baseStyle()->drawPrimitive(arrow, &drawn, &painter, widget);
    painter.end();
    return QIcon(pixmap);
}

void ProgramStyle::install() {
    // Passes the name, not the object, because setStyle deletes the application's previous style.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}
