/*
 * Draws one line of text on a solid background, where each setter stores its value and asks for a
 * repaint, and paintEvent fits the font anew on every paint.
 */
#include "converterpage/ColorStatic.h"

#include <QPainter>

CColorStatic::CColorStatic(QWidget* parent) : QWidget(parent) {
    // Qt does not clear an opaque widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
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
    // A long number is drawn smaller rather than cut: every digit of a value counts.
    QFont shown = font();
    const int room = width() - 2;
    int advance = QFontMetrics(shown).horizontalAdvance(m_windowText);
    if (advance > room && advance > 0) {
        // A font set in pixels has no positive point size, so its pixel size is scaled instead.
        // With room 98 and advance 196, size 12 becomes 6.
        const qreal size = shown.pointSizeF() > 0 ? shown.pointSizeF() : shown.pixelSize();
        const qreal fitted = qMax<qreal>(4, size * room / advance);
        if (shown.pointSizeF() > 0)
            shown.setPointSizeF(fitted);
        else
            shown.setPixelSize(qMax(4, int(fitted)));
    }
    painter.setFont(shown);
    painter.setPen(m_text);
    painter.drawText(rect().adjusted(1, 0, -1, 0), int(m_alignment) | Qt::TextSingleLine,
                     m_windowText);
}
