#pragma once

#include <QPixmap>
#include <QWidget>

// An owner-drawn picture button whose look comes from one bitmap holding the up image
// (left half) and the down image (right half), with an optional 20 x 20 overlay drawn on
// top as a bitwise AND. It handles the pen itself and tells its owner of a tap by posting
// WM_BMPBUTTON_CLICK with its index. Tab reaches it and Space taps it; screen readers see
// a push button, a check box (toggle) or a page tab (radio), named by its accessible name
// or else its tool tip.
class CBmpButton : public QWidget {
    Q_OBJECT
public:
    enum Kind { Push = 0, Toggle = 1, Radio = 2 };

    explicit CBmpButton(QWidget* parent = nullptr);

    // Stores owner, index and kind and places the button; it has no size until LoadImages.
    bool CreateButton(QObject* owner, int x, int y, int index, int kind);
    int LoadImages(int imageId, int overlayId, int pressedNow);
    void SetPressed(int flag);
    // What a tap (pen down, then up on the button) does, for the keyboard.
    Q_INVOKABLE void Click();

    int isPressed = 0;
    int buttonKind = Push;
    int halfWidth = 0;
    int imageHeight = 0;
    int hasOverlay = 0;
    int buttonIndex = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press();
    void release();
    void showPressed();

    QPixmap m_stateImage;
    QPixmap m_overlayImage;
    QObject* m_owner = nullptr;
};
