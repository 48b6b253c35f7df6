#include "converter/ui/ColorStatic.h"

#include <QPainter>

namespace {
constexpr qreal kPadding = 1;
// The smallest face, in the unit the field's font is given in (points or pixels).
constexpr qreal kSmallestFace = 4;
// Room for the rounding of glyph positions in a squeezed drawing.
constexpr qreal kSqueezeMargin = 0.98;
} // namespace

CColorStatic::CColorStatic(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CColorStatic::SetBkColor(const QColor& colour) {
    m_background = colour;
    update();
}

void CColorStatic::SetTextColor(const QColor& colour) {
    m_text = colour;
    update();
}

void CColorStatic::SetWindowText(const QString& text) {
    if (text == m_windowText)
        return;
    m_windowText = text;
    update();
}

void CColorStatic::SetAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void CColorStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const QRectF room = QRectF(rect()).adjusted(kPadding, 0, -kPadding, 0);
    const int flags = int(m_alignment) | Qt::TextSingleLine;
    // A long number is drawn in a smaller face rather than cut: every digit of a value counts.
    // Widths are measured on the painter, at the window's scale: there hinting decides them,
    // and a face made smaller by the ratio of the widths alone can still be too wide.
    QFont shown = font();
    const bool points = shown.pointSizeF() > 0;
    qreal size = points ? shown.pointSizeF() : shown.pixelSize();
    const auto measure = [&] {
        painter.setFont(shown);
        return painter.boundingRect(room, flags, m_windowText).width();
    };
    qreal width = measure();
    while (width > room.width() && size > kSmallestFace) {
        const qreal step = points ? 0.25 : 1;
        size = qMax(kSmallestFace, qMin(size - step, size * room.width() / width));
        if (points)
            shown.setPointSizeF(size);
        else
            shown.setPixelSize(int(size));
        width = measure();
    }
    painter.setPen(m_text);
    // Past the smallest face the digits are drawn narrower still: a value is never cut.
    if (width > room.width()) {
        const qreal squeeze = room.width() / width * kSqueezeMargin;
        painter.scale(squeeze, 1);
        painter.drawText(
            QRectF(room.x() / squeeze, room.y(), room.width() / squeeze, room.height()), flags,
            m_windowText);
        return;
    }
    painter.drawText(room, flags, m_windowText);
}
