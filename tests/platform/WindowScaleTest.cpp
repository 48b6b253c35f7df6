/*
 * Checks how the window scale is chosen for a screen and that it applies to windows made after it
 * is set.
 */
#include "platform/WindowScale.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(WindowScaleTest, TheLargestWholeScaleThatFitsTheScreen) {
    // The steps lie 80 above whole multiples of 320: 2 * 320 + 80 = 720, so 719 still gives 1
    // though 640 would fit.
    const struct {
        int available;
        int scale;
    } cases[] = {
        {0, 1},    {400, 1},  {719, 1},  {720, 2},
        {1040, 3}, {1079, 3}, {1360, 4}, {2160, 4}, // at most four times
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleToFit(c.available, 320), c.scale) << c.available;
    EXPECT_EQ(scaleToFit(1000, 0), 1);
}

TEST(WindowScaleTest, WindowsMadeAfterwardsAreEnlarged) {
    setWindowScale(3);
    {
        QWidget window;
        window.setFixedSize(240, 320);
        window.show();
        EXPECT_EQ(window.devicePixelRatio(), 3);
        EXPECT_EQ(window.grab().size(), QSize(720, 960));
    }
    setWindowScale(1);
    QWidget plain;
    EXPECT_EQ(plain.devicePixelRatio(), 1);
}

} // namespace
