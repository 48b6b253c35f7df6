#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/PageBar.h"
#include "app/RoamApp.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "platform/Dialog.h"
#include "platform/ProgramStyle.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "resources/ControlIds.h"
#include "resources/DialogTemplates.h"
#include "resources/TemplateIds.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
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

// A date picker's calendar, dropped down and painted as a user sees it, draws its month
// arrows without loading any SVG library either.
TEST_F(WindowLibrariesTest, ADatePickersCalendarLoadsNoSvgLibrary) {
    ProgramStyle::install(); // as the window's start does
    QWidget host;
    const DialogTemplate* entry = findDialogTemplate(tmpl::ExpenseEntry);
    ASSERT_NE(entry, nullptr);
    const QHash<int, QWidget*> controls = buildTemplateControls(&host, *entry);
    auto* picker = qobject_cast<QDateEdit*>(controls.value(ctl::ExpenseDate));
    ASSERT_NE(picker, nullptr);
    host.show();
    // A click on the picker's arrow drops the calendar down.
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 4, picker->height() / 2));
    QCalendarWidget* calendar = picker->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    ASSERT_FALSE(calendar->grab().isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(mappedLibraries(QRegularExpression(QStringLiteral("libQt6Svg|/libqsvg")))
                  .join(QLatin1Char(' '))
                  .toStdString(),
              "");
}

} // namespace
