#include "platform/HelpLauncher.h"
#include "platform/WindowScale.h"

#include <QApplication>
#include <QScreen>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Enlarged twice, the offscreen screen's free area is 400 x 300 pixels: the help window,
// with room for the title bar above it, opens inside it.
TEST(HelpWindowTest, OpensWithinTheScreensFreeArea) {
    setWindowScale(2);
    QTextBrowser* browser =
        HelpLauncher::showInProgram(QUrl(QStringLiteral("qrc:/help/Roamwise.htm")));
    ASSERT_TRUE(browser);
    const QRect area = browser->screen()->availableGeometry();
    const QRect window = browser->geometry();
    EXPECT_TRUE(area.contains(window.adjusted(0, -40, 0, 0)))
        << window.x() << "," << window.y() << " " << window.width() << "x" << window.height()
        << " in " << area.width() << "x" << area.height();
    EXPECT_GE(window.width(), 300); // still a window to read in
    browser->close();
    QApplication::processEvents();
    setWindowScale(1);
}

} // namespace
