/*
 * Runs a picture button from creation to click. CreateButton comes first, because it sets the kind
 * that press, release and showPressed branch on; LoadImages then supplies the picture and the
 * size. Mouse and Space both go through press and release, which change isPressed and post the
 * click, while paintEvent only reads that state.
 */
#include "pagekit/BmpButton.h"

#include "platform/Accessible.h"
#include "platform/WindowMessage.h"
#include "resources/Bitmaps.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kOverlaySize = 20;
}

CBmpButton::CBmpButton(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool CBmpButton::CreateButton(QObject* owner, int x, int y, int index, int kind) {
    m_owner = owner;
    buttonIndex = index;
    buttonKind = kind;
    setObjectName(QStringLiteral("Btn%1").arg(index));
    // By Tab, not by a tap: a tap leaves the focus where the keyboard had it.
    setFocusPolicy(Qt::TabFocus);
    accessible::setRole(this, kind == Radio    ? QAccessible::PageTab
                              : kind == Toggle ? QAccessible::CheckBox
                                               : QAccessible::Button);
    showPressed();
    setGeometry(x, y, 0, 0);
    show();
    return true;
}

int CBmpButton::LoadImages(int imageId, int overlayId, int pressedNow) {
    m_stateImage = loadBitmap(imageId);
    const QSizeF size = m_stateImage.deviceIndependentSize();
    // Integer halving: a bitmap 97 wide gives 48, and its last column is never drawn.
    halfWidth = static_cast<int>(size.width()) / 2;
    imageHeight = static_cast<int>(size.height());
    resize(halfWidth, imageHeight);
    hasOverlay = overlayId != 0 ? 1 : 0;
    if (hasOverlay)
        m_overlayImage = loadBitmap(overlayId);
    // Zero leaves isPressed as it was; it does not raise a button that is already down.
    if (pressedNow != 0)
        SetPressed(1);
    return 1;
}

// Posts no click, so the owner can change the state without hearing back. Within this class it is
// the only way a pressed Radio comes up again.
void CBmpButton::SetPressed(int flag) {
    isPressed = flag != 0 ? 1 : 0;
    showPressed();
    repaint();
}

void CBmpButton::paintEvent(QPaintEvent*) {
    if (halfWidth <= 0 || imageHeight <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    // Composed off screen in device pixels, so that the AND works on an opaque image: a 40 x 30
    // button at ratio 2 gets an 80 x 60 canvas.
    QImage canvas(QSize(halfWidth, imageHeight) * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    const qreal sourceRatio = m_stateImage.devicePixelRatio();
    // The target is in logical pixels but the source in the bitmap's own: with halfWidth 40 and a
    // bitmap ratio of 2, the down half starts at pixel 80.
    auto copyHalf = [&](int sourceX) {
        painter.drawPixmap(
            QRectF(0, 0, halfWidth, imageHeight), m_stateImage,
            QRectF(sourceX * sourceRatio, 0, halfWidth * sourceRatio, imageHeight * sourceRatio));
    };
    copyHalf(isPressed ? halfWidth : 0);
    if (hasOverlay == 1) {
        // A bitmap has no transparency: what the artwork leaves clear is white, which the
        // AND leaves unchanged.
        QImage overlay(QSize(kOverlaySize, kOverlaySize) * ratio, QImage::Format_RGB32);
        overlay.setDevicePixelRatio(ratio);
        overlay.fill(Qt::white);
        QPainter(&overlay).drawPixmap(QRectF(0, 0, kOverlaySize, kOverlaySize), m_overlayImage,
                                      QRectF(0, 0, kOverlaySize * m_overlayImage.devicePixelRatio(),
                                             kOverlaySize * m_overlayImage.devicePixelRatio()));
        // The overlay moves one pixel right and down with the pressed picture.
        const QPoint at = isPressed ? QPoint(6, 11) : QPoint(5, 10);
        painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter.drawImage(QRectF(at, QSizeF(kOverlaySize, kOverlaySize)), overlay);
    }
    // Leaves two pixels free on each side. Black stays black under the AND mode that an overlay
    // leaves set, so the mode needs no reset.
    if (hasFocus()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(QRect(2, 2, halfWidth - 5, imageHeight - 5));
    }
    painter.end();
    QPainter(this).drawImage(QPoint(0, 0), canvas);
}

void CBmpButton::Click() {
    press();
    release();
}

void CBmpButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        press();
}

void CBmpButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        release();
}

void CBmpButton::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is left out so that holding Space taps once.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        !event->isAutoRepeat()) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The latched page tab reads as selected, a toggle as checked; a push key has no state.
void CBmpButton::showPressed() {
    if (buttonKind == Radio)
        accessible::setSelected(this, isPressed != 0);
    else if (buttonKind == Toggle)
        accessible::setChecked(this, isPressed != 0);
}

// A Toggle flips here, on the way down. A Radio already down stays down, yet release still posts
// its click.
void CBmpButton::press() {
    switch (buttonKind) {
    case Push:
        isPressed = 1;
        break;
    case Toggle:
        isPressed = isPressed ? 0 : 1;
        break;
    default:
        if (isPressed)
            return;
        isPressed = 1;
        break;
    }
    showPressed();
    update();
}

// Only a Push comes up again. The state is final before the click is posted, and without an owner
// nothing is posted.
void CBmpButton::release() {
    if (buttonKind == Push)
        isPressed = 0;
    showPressed();
    update();
    if (m_owner)
        postMessage(m_owner, wm::BmpButtonClick, buttonIndex, 0);
}
