/*
 * Keeps a page's drawing in an image and copies the exposed part to the widget. The drawing
 * methods paint into m_screen, so PaintPage has to call NewScreen before them. Each reports its
 * area through Invalidate, which gathers it until the next paint.
 */
#include "pagekit/ImagePageView.h"

#include "resources/Bitmaps.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

void CImagePageView::NewScreen(const QSize& size) {
    const qreal ratio = devicePixelRatioF();
    // Reallocated only when the pixel size or ratio changes: 240 x 200 at ratio 2 needs 480 x 400.
    if (m_screen.size() != size * ratio || !qFuzzyCompare(m_screen.devicePixelRatio(), ratio)) {
        m_screen = QImage(size * ratio, QImage::Format_RGB32);
        m_screen.setDevicePixelRatio(ratio);
    }
    m_screen.fill(Qt::white);
}

void CImagePageView::DrawBitmap(int id, int x, int y) {
    const QPixmap bitmap = loadBitmap(id);
    QPainter(&m_screen).drawPixmap(x, y, bitmap);
    Invalidate(QRect(QPoint(x, y), bitmap.deviceIndependentSize().toSize()));
}

void CImagePageView::DrawText(const QString& text, int x, int y, const QFont& font,
                              const QColor& colour, bool opaque) {
    QPainter painter(&m_screen);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QRect area(x, y, metrics.horizontalAdvance(text), metrics.height());
    if (opaque)
        painter.fillRect(area, Qt::white);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    Invalidate(area);
}

// What a redraw touched is repainted as one rectangle: a clip of many small rectangles sends
// the copy to the screen through the painter's slow path, which starts helper threads.
void CImagePageView::Invalidate(const QRect& rect) {
    m_dirty |= rect;
    update(m_dirty);
}

void CImagePageView::showEvent(QShowEvent* event) {
    CPageView::showEvent(event);
    // A page hidden while the pixel ratio changed is redrawn here.
    if (m_screen.isNull() || !qFuzzyCompare(m_screen.devicePixelRatio(), devicePixelRatioF()))
        PaintPage();
}

void CImagePageView::paintEvent(QPaintEvent* event) {
    if (m_screen.isNull())
        PaintPage();
    // Cleared after PaintPage, so that areas gathered by that redraw do not linger.
    m_dirty = QRect();
    QPainter painter(this);
    const QRect rect = event->rect();
    const qreal ratio = m_screen.devicePixelRatio();
    // The source is in image pixels: x 10 at ratio 2 reads from 20.
    painter.drawImage(
        rect, m_screen,
        QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio));
}
