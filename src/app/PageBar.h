#pragma once

#include "base/Settings.h"
#include "pagekit/BmpButton.h"

#include <QWidget>

class CMainFrame;

// The strip of five page buttons. A tap on a button other than the latched one releases
// the old button and relays the switch to the page bar.
class CPageTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit CPageTabStrip(QWidget* ownerWnd);

    // Builds the five radio buttons on bmp::PageHome and the four after it, tiling the strip.
    bool Create();
    // Latches button index and releases the current one, without relaying anything.
    void Latch(int index);

    CBmpButton* button(int index) { return &m_buttons[index]; }

    int currentButton = -1;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_ownerWnd;
    CBmpButton m_buttons[10];
};

// The bar under the command bar that holds the strip; it hands page switches to the frame.
class CPageBar : public QWidget {
    Q_OBJECT
public:
    CPageBar(CMainFrame* frame, QWidget* parent);

    bool Create();
    CPageTabStrip* strip() { return &m_strip; }

    static constexpr int kHeight = 46;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CMainFrame* m_frame;
    CPageTabStrip m_strip;
};
