/*
 * Taps a bitmap button with a simulated mouse and compares pictures grabbed from it. The first
 * test follows the pressed state through three taps for each kind and counts the click messages
 * that reach the owner. The other two compare grabs pixel by pixel, to show that the pressed state
 * and the overlay change the drawing only as they should.
 */
#include "pagekit/BmpButton.h"
#include "platform/WindowMessage.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the window that receives the button's clicks. It keeps the number carried in
// wParam, which is the one given to CreateButton, and lets other events go on to QObject.
struct Owner : QObject {
    bool event(QEvent* event) override {
        if (const WindowMessage* msg = asMessage(event, wm::BmpButtonClick)) {
            clicks.push_back(static_cast<int>(msg->wParam));
            return true;
        }
        return QObject::event(event);
    }
    std::vector<int> clicks;
};

// Three taps tell the kinds apart. Push is 1 only while held; Toggle flips on the press and
// ignores the release, giving 1, 0, 1; Radio goes to 1 and stays there, since a tap never clears
// it.
TEST(BmpButtonTest, KindsBehaveAsPushToggleAndRadio) {
    const struct {
        int kind;
        std::vector<int> whileDown; // isPressed after each of three pen-downs
        std::vector<int> afterUp;   // ... and after each pen-up
    } cases[] = {
        {CBmpButton::Push, {1, 1, 1}, {0, 0, 0}},
        {CBmpButton::Toggle, {1, 0, 1}, {1, 0, 1}},
        {CBmpButton::Radio, {1, 1, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        // Locals are destroyed in reverse order, so the button leaves its parent before the parent
        // goes. The other way round, the parent would delete an object on the stack.
        QWidget parent;
        Owner owner;
        CBmpButton button(&parent);
        button.CreateButton(&owner, 48, 0, 7, c.kind);
        button.LoadImages(134, 0, 0);
        EXPECT_EQ(button.geometry(), QRect(48, 0, 48, 38));
        for (int tap = 0; tap < 3; ++tap) {
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(button.isPressed, c.whileDown[tap]) << c.kind << " tap " << tap;
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_EQ(button.isPressed, c.afterUp[tap]) << c.kind << " tap " << tap;
        }
        // Clicks are counted only after events are processed, since they may arrive as posted
        // messages.
        QCoreApplication::processEvents();
        // A tap reports a click even when the state stays as it was, as on the second and third
        // taps of a Radio.
        EXPECT_EQ(owner.clicks, (std::vector<int>{7, 7, 7})) << c.kind;
    }
}

TEST(BmpButtonTest, DrawsTheUpOrDownHalfOfItsBitmap) {
    QWidget parent;
    CBmpButton button(&parent);
    button.CreateButton(&parent, 0, 0, 0, CBmpButton::Radio);
    // The last argument is the pressed state to start with.
    button.LoadImages(133, 0, 1);
    EXPECT_EQ(button.isPressed, 1);
    const QImage down = button.grab().toImage();
    button.SetPressed(0);
    const QImage up = button.grab().toImage();
    EXPECT_EQ(up.size(), QSize(48, 38));
    EXPECT_NE(up, down);
}

TEST(BmpButtonTest, OverlayIsAndedOnlyWhereItsArtworkDraws) {
    QWidget parent;
    // Both buttons use the same bitmap, kind and state, so a difference between their pictures can
    // only come from the overlay.
    CBmpButton plain(&parent);
    plain.CreateButton(&parent, 0, 0, 0, CBmpButton::Radio);
    plain.LoadImages(133, 0, 0);
    CBmpButton overlaid(&parent);
    overlaid.CreateButton(&parent, 0, 0, 1, CBmpButton::Radio);
    overlaid.LoadImages(133, 128, 0); // the icon: a tile with clear corners
    EXPECT_EQ(overlaid.hasOverlay, 1);
    const QImage under = plain.grab().toImage();
    const QImage over = overlaid.grab().toImage();
    // Up: the overlay stands at (5, 10); its clear corner leaves the button as it was.
    EXPECT_EQ(over.pixel(5, 10), under.pixel(5, 10));
    EXPECT_NE(over.copy(5, 10, 20, 20), under.copy(5, 10, 20, 20));
    EXPECT_EQ(over.copy(30, 0, 18, 38), under.copy(30, 0, 18, 38)); // nothing outside it
    // The bounds are the overlay's square: 20 pixels from (5, 10), so x ends before 25 and y
    // before 30. In a channel, 0xCC AND 0xF0 gives 0xC0, which is no brighter than either.
    for (int y = 10; y < 30; ++y) {
        for (int x = 5; x < 25; ++x) {
            const QRgb a = over.pixel(x, y), b = under.pixel(x, y);
            // AND only ever takes light away.
            EXPECT_LE(qRed(a), qRed(b));
            EXPECT_LE(qGreen(a), qGreen(b));
            EXPECT_LE(qBlue(a), qBlue(b));
        }
    }
}

} // namespace
