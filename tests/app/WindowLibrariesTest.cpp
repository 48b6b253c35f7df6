#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/PageBar.h"
#include "app/RoamApp.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QRegularExpression>
#include <QTest>

namespace {

// The libraries this process has mapped whose file names match pattern.
QStringList mappedLibraries(const QRegularExpression& pattern) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString file = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && file.contains(pattern) && !found.contains(file))
            found << file;
    }
    return found;
}

class WindowLibrariesTest : public FreshDataRoot {};

// The window starts as the program starts it, paints its first frame and shows every page:
// nothing of it draws SVG, so neither Qt's SVG library nor its SVG plugins are loaded.
TEST_F(WindowLibrariesTest, StartAndEveryPageLoadNoSvgLibrary) {
    ScriptedUiService ui;
    CTravelUtil().Load();
    CRoamApp app;
    ASSERT_TRUE(app.InitInstance());
    QApplication::setWindowIcon(QIcon(loadBitmap(bmp::AppIcon)));
    app.ShowRequestedPage(CommandLine::parse({}));
    QCoreApplication::processEvents();
    ASSERT_FALSE(app.frame()->grab().isNull()); // the first frame
    CPageTabStrip* strip = app.frame()->pageBar()->strip();
    for (int page = kPageCount - 1; page >= 0; --page) {
        QTest::mousePress(strip->button(page), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(strip->button(page), Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        app.frame()->grab();
        ASSERT_EQ(shellState().currentPage, page);
    }
    EXPECT_EQ(mappedLibraries(QRegularExpression(QStringLiteral("libQt6Svg|/libqsvg")))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "");
}

} // namespace
