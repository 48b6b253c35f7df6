#pragma once

#include "pagekit/PageView.h"

#include <QImage>

class QFont;

// A page drawn into an image of its own, as onto the handheld's screen, which the widget
// shows: drawing goes into the image and only what was drawn is repainted.
class CImagePageView : public CPageView {
    Q_OBJECT
public:
    using CPageView::CPageView;

    // The page as drawn so far, one pixel per logical pixel times the screen's ratio.
    const QImage& screen() const { return m_screen; }
    // What the page has asked to repaint since the widget last painted.
    QRect pendingRepaint() const { return m_dirty; }

protected:
    // Draws the whole page; the first paint and a change of pixel ratio ask for it.
    virtual void PaintPage() = 0;

    // A white image of at least size logical pixels, at the widget's pixel ratio.
    void NewScreen(const QSize& size);
    void DrawBitmap(int id, int x, int y);
    // Text from (x, y); opaque clears its area to white first.
    void DrawText(const QString& text, int x, int y, const QFont& font, const QColor& colour,
                  bool opaque);
    void Invalidate(const QRect& rect);

    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    QImage m_screen;

private:
    QRect m_dirty;
};
