/*
 * Runs the world city page as a user would, with taps, keys and timer ticks, and checks the facts
 * it builds, the pixels it draws and the notes it stores. The fixture pins clock, zone and locale
 * before it creates the page, so texts and images are repeatable. Choosing a city rebuilds the
 * facts, which is why tests change settings or the clock first and select afterwards. Menus are
 * answered by ScriptedUiService, while the note dialog is real and reports back through a posted
 * message.
 */
#include "world/ui/WorldCityView.h"
#include "app/MainFrame.h"
#include "app/PageFactory.h"
#include "base/CurrencyTable.h"
#include "base/Settings.h"
#include "base/TravelUtil.h"
#include "base/WorldTime.h"
#include "home/CityNamed.h"
#include "pagekit/TextSpot.h"
#include "platform/DeviceClock.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceZone.h"
#include "platform/NoteDlg.h"
#include "platform/ObjectStore.h"
#include "platform/WindowMessage.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "resources/Commands.h"
#include "support/ScriptedUiService.h"
#include "support/TestEnvironment.h"
#include "world/CityNotes.h"
#include "world/MapSearch.h"
#include "world/TerminalCommands.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeZone>

namespace {

// The ground behind the plug pictures and the view toggle; expected images are composed on it.
const QColor kPanel(255, 247, 230);

// Holds one live page per test. Settings, clock format and currency table are shared by the whole
// process, so TearDown puts back what the tests change.
class WorldCityViewTest : public FreshDataRoot {
protected:
    void SetUp() override {
        FreshDataRoot::SetUp();
        ObjectStore::reopen();
        DeviceZone::pin(QTimeZone("Asia/Taipei"));
        DeviceLocale::pin(QLocale(QLocale::English, QLocale::UnitedStates));
        // The time must be pinned before the page exists, because its first update already writes
        // the time line.
        at(2003, 1, 15, 10, 0);
        settings().UseCCity = 0;
        settings().city1 = cityNamed("Taipei");
        worldTime().twelveHourClock = 0;
        view = std::make_unique<CWorldCityView>();
        view->resize(CMainFrame::kWidth, 248);
        view->OnInitialUpdate();
        view->show();
        view->activateWindow();
        // Key presses and focus checks need an active window. A failure here skips the test body,
        // but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }
    void TearDown() override {
        settings().zoneRules = 1;
        // The page goes before the store is reopened and the data root is torn down, since a page
        // that closes with its note open still writes that note.
        view.reset();
        settings().UseCCity = 0;
        worldTime().twelveHourClock = 0;
        currencyTable().count = 0;
        // Clearing the count alone would leave the test's rate in the first entry.
        currencyTable().entries[0] = CurrencyEntry();
        DeviceZone::pin(QTimeZone());
        DeviceLocale::unpin();
        ObjectStore::reopen();
        FreshDataRoot::TearDown();
    }
    // Sets the device time as a Taipei wall clock; other cities' times follow from it.
    static void at(int y, int mo, int d, int h, int mi) {
        DeviceClock::pin(QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone("Asia/Taipei")));
    }
    void tap(int x, int y) { QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(x, y)); }
    // Cuts a piece out of the page's own picture. Coordinates are in page units and are scaled by
    // the pixel ratio, so at a ratio of 2 a 16 by 12 area yields 32 by 24 pixels.
    QImage region(int x, int y, int w, int h) const {
        const qreal r = view->screen().devicePixelRatio();
        return view->screen().copy(QRect(x * r, y * r, w * r, h * r));
    }
    // A bitmap as the page shows it on a ground of that colour.
    static QImage onGround(int id, const QColor& ground) {
        const QPixmap pixmap = loadBitmap(id);
        // A format without alpha blends the bitmap's transparent parts into the ground, as on the
        // page.
        QImage image(pixmap.size(), QImage::Format_RGB32);
        // With the same ratio on both sides, one pixel of the bitmap lands on one pixel of the
        // image.
        image.setDevicePixelRatio(pixmap.devicePixelRatio());
        image.fill(ground);
        // The temporary painter ends with this statement, before the image is used again.
        QPainter(&image).drawPixmap(0, 0, pixmap);
        image.setDevicePixelRatio(1);
        return image;
    }
    static QImage onPanel(int id) { return onGround(id, kPanel); }
    static QImage onWhite(int id) { return onGround(id, Qt::white); }
    QImage noteButton() const { return region(214, 128, 18, 20); }
    // Opens the shown city's note with the button, edits it and closes it.
    void editNote(const std::function<void(QPlainTextEdit*)>& edit) {
        tap(220, 138);
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(view->noteDialog(), nullptr);
        // The page is locked while its note is open, so the city cannot change under the dialog.
        EXPECT_FALSE(view->isEnabled());
        edit(view->noteDialog()->editor());
        view->noteDialog()->OnOK();
        // The dialog's answer is a posted message; until it is delivered the page stays disabled
        // and the note is not yet settled.
        QCoreApplication::processEvents();
        EXPECT_EQ(view->noteDialog(), nullptr);
        EXPECT_TRUE(view->isEnabled());
    }
    // Slots are 40 apart and 32 wide: slot 3 covers 170 to 201 and ends before the toggle at 220.
    QImage plugAt(int slot) const { return region(50 + 40 * slot, 215, 32, 30); }
    QComboBox* combo() const { return view->cityCombo(); }

    ScriptedUiService ui;
    std::unique_ptr<CWorldCityView> view;
};

// Follows the blink timer through its two colours and through a change of minute, watching how
// much of the page each tick marks for repainting.
TEST_F(WorldCityViewTest, FirstUpdateShowsTheHomeCityAndBlinksItsDot) {
    EXPECT_EQ(view->currentCity(), cityNamed("Taipei"));
    EXPECT_EQ(view->viewMode(), 1);
    EXPECT_EQ(view->facts().basic[0], "Country/Area:Taiwan");
    EXPECT_EQ(view->facts().basic[3], "Date:1/15/2003 10:00 (+8)");
    EXPECT_FALSE(combo()->isVisible());

    // Paints what the start left pending, so that the areas checked below come from the ticks
    // alone.
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->pendingRepaint().isEmpty());
    const QPoint dot = CityMapPosition(view->currentCity());
    ASSERT_TRUE(view->OnTimer(timer::CityBlink));
    EXPECT_EQ(region(dot.x(), dot.y(), 1, 1).pixelColor(0, 0), QColor(255, 0, 0));
    // Only the dot is repainted, not the page.
    EXPECT_TRUE(QRect(dot - QPoint(3, 3), QSize(7, 7)).contains(view->pendingRepaint()));
    // This second tick turns the dot from red to white.
    view->OnTimer(timer::CityBlink);
    EXPECT_EQ(region(dot.x(), dot.y(), 1, 1).pixelColor(0, 0), QColor(255, 255, 255));
    // A timer the page does not own is reported as not handled.
    EXPECT_FALSE(view->OnTimer(timer::CityBlink + 1));

    // The first tick of a new minute brings the time line up to date; the next only blinks.
    QCoreApplication::processEvents();
    at(2003, 1, 15, 10, 1);
    view->OnTimer(timer::CityBlink);
    EXPECT_EQ(view->facts().basic[3], "Date:1/15/2003 10:01 (+8)");
    // The repaint now has to reach the time line in the lower panel, far outside the dot's 7 by 7
    // square.
    EXPECT_TRUE(view->pendingRepaint().contains(QRect(QPoint(8, 204), QSize(100, 10))));
    QCoreApplication::processEvents();
    view->OnTimer(timer::CityBlink);
    EXPECT_TRUE(QRect(dot - QPoint(3, 3), QSize(7, 7)).contains(view->pendingRepaint()));
}

TEST_F(WorldCityViewTest, PageOneIsTheWorldCityPage) {
    // The factory hands over a page without a parent, so the test owns and deletes it.
    const std::unique_ptr<CPageView> page(CreatePageView(1));
    EXPECT_NE(qobject_cast<CWorldCityView*>(page.get()), nullptr);
    EXPECT_EQ(page->pageIndex(), 1);
}

// Both sides must build the same facts for the same city and time, line for line and in this
// order.
TEST_F(WorldCityViewTest, TheTerminalsCityCommandPrintsThePagesLines) {
    CTravelUtil().SetClockFormat(); // the command takes the locale's clock, as the home page
    view->SelectWorldCity(cityNamed("Hong Kong SAR"));
    QString output, errors;
    QTextStream out(&output), err(&errors);
    ASSERT_EQ(runTerminalCommand({"city", "Hong Kong SAR"}, out, err), 0);
    const CityFacts& facts = view->facts();
    // The output ends with a line break, so the split yields the final empty string.
    EXPECT_EQ(output.split(u'\n'),
              QStringList({"Hong Kong SAR", facts.basic[0], facts.basic[1], facts.basic[2],
                           facts.basic[3], facts.location, facts.airport, facts.voltage,
                           "Plugs:" + facts.plugs, ""}));
}

TEST_F(WorldCityViewTest, ACityIndexOutsideTheTableShowsTheDefaultCity) {
    // kCityCount is the first index past the end, next to one below the start and one far beyond.
    for (const int bad : {-1, kCityCount, 100000}) {
        view->SelectWorldCity(bad);
        EXPECT_EQ(view->currentCity(), 433) << bad;
    }
}

// Offsets are hours with decimal fractions, so 5 hours 45 minutes shows as +5.75. Daylight saving
// only adds a mark: London reads +0 in January and +0 DST in July.
TEST_F(WorldCityViewTest, OffsetsAndDaylightSavingInTheTimeLine) {
    const struct {
        const char* city;
        int month;
        const char* ends;
    } cases[] = {
        {"Mumbai", 1, "(+5.50)"}, {"Kathmandu", 1, "(+5.75)"}, {"St. John's, NF", 1, "(-3.50)"},
        {"London", 1, "(+0)"},    {"London", 7, "(+0 DST)"},   {"Anchorage, AK", 7, "(-9 DST)"},
    };
    for (const auto& c : cases) {
        // The date has to be set before the city is selected, as the time line is made at
        // selection.
        at(2003, c.month, 15, 10, 0);
        view->SelectWorldCity(cityNamed(c.city));
        EXPECT_TRUE(view->facts().basic[3].endsWith(QLatin1String(c.ends)))
            << c.city << ": " << view->facts().basic[3].toStdString();
    }
}

TEST_F(WorldCityViewTest, TwelveHourTimesAndTheirRefreshWhenThePageComesBack) {
    worldTime().twelveHourClock = 1;
    const struct {
        int hour, minute;
        const char* shown;
    } cases[] = {{12, 30, "12:30am"}, {23, 10, "11:10pm"}, {0, 10, "00:10am"}, {13, 0, "01:00pm"}};
    for (const auto& c : cases) {
        at(2003, 1, 15, c.hour, c.minute);
        // No timer tick is sent, so coming back to the page must itself refresh the line: 23:10
        // becomes 11:10pm, and 13:00 becomes 01:00pm with its leading zero.
        view->OnActivateView();
        EXPECT_TRUE(view->facts().basic[3].contains(QLatin1String(c.shown)))
            << view->facts().basic[3].toStdString();
    }
}

TEST_F(WorldCityViewTest, CurrencyLineWithAndWithoutARate) {
    // One rate only, so every other currency code has to show a question mark, except USD, which
    // needs no rate against itself.
    currencyTable().count = 1;
    currencyTable().entries[0] = {QStringLiteral("TWD"), QStringLiteral("Taiwan Dollar"), 34.5};
    view->SelectWorldCity(cityNamed("Taipei"));
    EXPECT_EQ(view->facts().basic[2], "Currency:TWD (1 USD=34.5 TWD)");
    view->SelectWorldCity(cityNamed("Anchorage, AK"));
    EXPECT_EQ(view->facts().basic[2], "Currency:USD");
    view->SelectWorldCity(cityNamed("Tokyo"));
    EXPECT_EQ(view->facts().basic[2], "Currency:JPY (1 USD=? JPY)");
    view->SelectWorldCity(cityNamed("Algiers"));
    EXPECT_EQ(view->facts().basic[2], "Currency:DZD (1 USD=? DZD)");
    EXPECT_EQ(view->facts().voltage, "Voltage:230V,50Hz");
    EXPECT_EQ(view->facts().plugs, "CF");
    // With the table's rules Dominica's row names no currency and no facts.
    settings().zoneRules = 0;
    // The change of rules shows up only once a city is selected again.
    view->SelectWorldCity(cityNamed("Roseau"));
    EXPECT_EQ(view->facts().basic[2], "Currency: (1 USD=? )");
    EXPECT_EQ(view->facts().voltage, "Voltage:?");
    EXPECT_EQ(view->facts().plugs, "");
}

// Goes to the travel view and back, and changes cities and rules in between. Slots beyond a city's
// last plug must show bare panel, so pictures of the previous city cannot linger.
TEST_F(WorldCityViewTest, TheToggleSwitchesToTheTravelViewWithItsPlugs) {
    // Kept to prove at the end that the way back restores the lower panel pixel for pixel.
    const QImage basic = region(0, 148, 240, 100);
    // An empty slot, sized from a real one so that it has the same number of device pixels.
    QImage panel(plugAt(0).size(), QImage::Format_RGB32);
    panel.fill(kPanel);
    // The toggle's picture depends on the view: 206 in the basic view, 205 in the travel view.
    EXPECT_EQ(region(220, 217, 16, 12), onPanel(206));
    tap(225, 220);
    EXPECT_EQ(view->viewMode(), CWorldCityView::kTravelView);
    // Drawn at once: Taiwan's plugs A and B, and the toggle back.
    EXPECT_EQ(view->facts().airport, "Airport: TPE");
    EXPECT_EQ(view->facts().voltage, "Voltage:110V,60Hz");
    EXPECT_EQ(plugAt(0), onPanel(bmp::PlugA));
    EXPECT_EQ(plugAt(1), onPanel(bmp::PlugB));
    EXPECT_EQ(plugAt(2), panel);
    EXPECT_EQ(region(220, 217, 16, 12), onPanel(205));

    // Two plugs replace two, while the third slot must stay empty.
    view->SelectWorldCity(cityNamed("Hong Kong SAR"));
    EXPECT_EQ(plugAt(0), onPanel(bmp::PlugD));
    EXPECT_EQ(plugAt(1), onPanel(bmp::PlugG));
    EXPECT_EQ(plugAt(2), panel); // no third plug

    // The table's own "A" with the table's rules, and its 60Hz, not Taiwan's row's 50Hz.
    settings().zoneRules = 0;
    view->SelectWorldCity(cityNamed("Taipei"));
    EXPECT_EQ(view->facts().voltage, "Voltage:110V,60Hz");
    EXPECT_EQ(plugAt(0), onPanel(bmp::PlugA));
    // The second slot held a plug a moment ago; with a single letter it must be cleared.
    EXPECT_EQ(plugAt(1), panel);
    settings().zoneRules = 1;

    // By keyboard: Space on the toggle, which Tab reaches (Tab itself leaves the page).
    QTest::keyClick(view->toggleSpot(), Qt::Key_Space);
    EXPECT_EQ(view->viewMode(), 1);
    // The pinned clock keeps the time line the same, so the whole panel can be compared with the
    // first picture.
    view->SelectWorldCity(cityNamed("Taipei"));
    EXPECT_EQ(region(0, 148, 240, 100), basic);
}

// The table's letters are its own: each picture shows the plug its countries use.
TEST_F(WorldCityViewTest, TheTablesPlugLettersShowThePlugsTheyStandFor) {
    tap(225, 220);
    ASSERT_EQ(view->viewMode(), CWorldCityView::kTravelView);
    // Has to precede the selections below, because the letters are looked up when a city is
    // chosen.
    settings().zoneRules = 0;
    const struct {
        const char* city;
        const char* letters;
        QList<int> pictures;
    } cases[] = {
        {"Munich", "B", {bmp::PlugF}},                     // the earthed round pins of Europe
        {"Paris", "B", {bmp::PlugF}},                      //
        {"Rio de Janeiro", "B", {bmp::PlugF}},             //
        {"Sydney, NSW", "E", {bmp::PlugI}},                // the angled Australian blades
        {"London", "D", {bmp::PlugG}},                     // the British rectangular pins
        {"Beijing", "C", {bmp::PlugC}},                    // the Europlug
        {"Hong Kong SAR", "DF", {bmp::PlugG, bmp::PlugD}}, // and the old round pins
        {"Tokyo", "A", {bmp::PlugA}},
    };
    for (const auto& c : cases) {
        view->SelectWorldCity(cityNamed(c.city));
        // The facts keep the table's letters and only the pictures are translated. Hong Kong's DF
        // stays DF as text, while D draws plug G in slot 0 and F draws plug D in slot 1.
        EXPECT_EQ(view->facts().plugs, c.letters) << c.city;
        for (int slot = 0; slot < c.pictures.size(); ++slot)
            EXPECT_EQ(plugAt(slot), onPanel(c.pictures[slot])) << c.city << " " << slot;
    }
}

// Today's plugs are the IEC letters, a picture for each, and today's mains.
TEST_F(WorldCityViewTest, TodaysPlugsAndMainsInTheTravelView) {
    // The plug pictures are drawn only in the travel view, so the tests of them begin by tapping
    // the toggle.
    tap(225, 220);
    ASSERT_EQ(view->viewMode(), CWorldCityView::kTravelView);
    const struct {
        const char* city;
        const char* voltage;
        const char* plugs;
        QList<int> pictures;
    } cases[] = {
        {"London", "Voltage:230V,50Hz", "G", {bmp::PlugG}},
        {"Rome", "Voltage:230V,50Hz", "CFL", {bmp::PlugC, bmp::PlugF, bmp::PlugL}},
        {"Delhi", "Voltage:230V,50Hz", "CDM", {bmp::PlugC, bmp::PlugD, bmp::PlugM}},
        {"New York, NY", "Voltage:120V,60Hz", "AB", {bmp::PlugA, bmp::PlugB}},
        {"Sydney, NSW", "Voltage:230V,50Hz", "I", {bmp::PlugI}},
        {"Zurich", "Voltage:230V,50Hz", "CJ", {bmp::PlugC, bmp::PlugJ}},
        {"Copenhagen",
         "Voltage:230V,50Hz",
         "CEFK",
         {bmp::PlugC, bmp::PlugE, bmp::PlugF, bmp::PlugK}},
        {"Tel Aviv", "Voltage:230V,50Hz", "CHM", {bmp::PlugC, bmp::PlugH, bmp::PlugM}},
        {"Sao Paulo", "Voltage:127V/220V,60Hz", "CN", {bmp::PlugC, bmp::PlugN}},
        {"Tokyo", "Voltage:100V,50Hz/60Hz", "AB", {bmp::PlugA, bmp::PlugB}},
    };
    for (const auto& c : cases) {
        view->SelectWorldCity(cityNamed(c.city));
        EXPECT_EQ(view->facts().voltage, c.voltage) << c.city;
        EXPECT_EQ(view->facts().plugs, c.plugs) << c.city;
        // Copenhagen's four plugs use slots 0 to 3, the most this spacing holds.
        for (int slot = 0; slot < c.pictures.size(); ++slot)
            EXPECT_EQ(plugAt(slot), onPanel(c.pictures[slot])) << c.city << " " << slot;
    }
}

// Every IEC type has a picture of its own.
TEST_F(WorldCityViewTest, EachPlugTypeHasItsOwnPicture) {
    const int ids[] = {bmp::PlugA, bmp::PlugB, bmp::PlugC, bmp::PlugD, bmp::PlugE,
                       bmp::PlugF, bmp::PlugG, bmp::PlugH, bmp::PlugI, bmp::PlugJ,
                       bmp::PlugK, bmp::PlugL, bmp::PlugM, bmp::PlugN};
    // Pictures already met, compared as pixels: two ids with the same drawing fail even though the
    // ids differ.
    QList<QImage> seen;
    for (const int id : ids) {
        const QImage picture = onPanel(id);
        // The logical size must match the area that plugAt cuts out, whatever the pixel ratio.
        EXPECT_EQ(loadBitmap(id).deviceIndependentSize().toSize(), QSize(32, 30)) << id;
        EXPECT_FALSE(seen.contains(picture)) << id;
        seen << picture;
    }
}

// More than four plugs close up to end before the view toggle.
TEST_F(WorldCityViewTest, ManyPlugsFitBeforeTheToggle) {
    // Seven plugs at the usual spacing would end at 50 + 6 * 40 + 32 = 322, beyond the page's 240.
    // The row therefore starts at 8 and its pictures move closer, leaving the toggle intact.
    tap(225, 220);
    view->SelectWorldCity(cityNamed("Malé")); // A, C, D, G, J, K and L
    ASSERT_EQ(view->facts().plugs, "ACDGJKL");
    EXPECT_EQ(region(220, 217, 16, 12), onPanel(205));
    EXPECT_EQ(region(8, 215, 32, 30), onPanel(bmp::PlugA));
}

// The hit list can hold twenty cities but the menu shows only fourteen, so a command number has to
// be checked against both limits.
TEST_F(WorldCityViewTest, AMapTapOffersTheCitiesNearItAtMostFourteen) {
    // Over twenty within 7 pixels of Scotland: the 3-pixel search, two cities.
    tap(120, 20);
    // No answer was scripted, so the menu closes without a choice.
    ASSERT_EQ(ui.menus().size(), 1);
    EXPECT_EQ(ui.menus()[0], QStringList({"Aberdeen", "Bergen"}));
    EXPECT_EQ(view->currentCity(), cityNamed("Taipei")); // dismissed

    // Twenty cities near Ireland: fourteen entries; the last one chooses the fourteenth.
    const QImage before = region(10, 125, 150, 20);
    // Scripted before the tap, because the menu opens and is answered while the tap is handled.
    ui.answerMenu(cmd::FirstCityHit + 13);
    tap(114, 15);
    ASSERT_EQ(view->hitList().size(), 20);
    ASSERT_EQ(ui.menus().size(), 2);
    EXPECT_EQ(ui.menus()[1].size(), kMaxMenuEntries);
    // Entry 13, counted from zero, is the last one shown; the six hits after it cannot be chosen.
    EXPECT_EQ(view->currentCity(), view->hitList()[13]);
    EXPECT_EQ(ui.menus()[1][13], CityDisplayName(view->currentCity()));
    EXPECT_NE(region(10, 125, 150, 20), before); // the new name shows at once

    // A command past the hit list changes nothing.
    EXPECT_TRUE(view->OnCommand(cmd::FirstCityHit + 13));
    tap(60, 110); // one city: Santiago
    EXPECT_EQ(view->hitList().size(), 1);
    const int shown = view->currentCity();
    // Number 5 is a valid menu command but the list now holds one city: it counts as handled and
    // changes nothing.
    EXPECT_TRUE(view->OnCommand(cmd::FirstCityHit + 5));
    EXPECT_EQ(view->currentCity(), shown);
    // The first number past the menu's range is not the page's command at all.
    EXPECT_FALSE(view->OnCommand(cmd::FirstCityHit + kMaxMenuEntries));
}

// Covers the page with a grid of taps 6 apart, starting and ending just outside its edges.
TEST_F(WorldCityViewTest, TapsAnywhereOnThePageNeverFail) {
    for (int y = -2; y <= 250; y += 6) {
        for (int x = -2; x <= 242; x += 6) {
            if (QRect(QPoint(214, 130), QPoint(231, 147)).contains(x, y))
                continue; // the note button opens a dialog
            tap(x, y);
            // A tap on the name bar opens the list; hiding it lets the next tap start from the
            // same state.
            combo()->hide();
        }
    }
    // Unanswered city menus are dismissed, so no tap may have changed the city.
    EXPECT_EQ(view->currentCity(), cityNamed("Taipei"));
    EXPECT_EQ(ui.modalClasses(), QStringList());
}

TEST_F(WorldCityViewTest, TheNameBarOpensTheListWhereTypingFindsACity) {
    // The point lies on the name bar; the list opens in its place, filled with the current city
    // and ready for typing.
    tap(50, 130);
    ASSERT_TRUE(combo()->isVisible());
    EXPECT_EQ(combo()->geometry().topLeft(), QPoint(8, 125));
    EXPECT_EQ(combo()->width(), 152);
    EXPECT_EQ(combo()->currentText(), "Taipei");
    EXPECT_TRUE(combo()->hasFocus());

    QTest::keyClicks(combo(), "dak");
    ASSERT_TRUE(combo()->view()->isVisible());
    // Typing has opened the popup, which now takes the keys, so Return goes to its view and not to
    // the box.
    QTest::keyClick(combo()->view(), Qt::Key_Return);
    EXPECT_EQ(view->currentCity(), cityNamed("Dakar"));
    EXPECT_FALSE(combo()->isVisible());

    // Esc puts the list away without choosing.
    tap(50, 130);
    // Here nothing was typed and no popup is open, so Esc goes to the box itself.
    QTest::keyClick(combo(), Qt::Key_Escape);
    EXPECT_FALSE(combo()->isVisible());
    EXPECT_EQ(view->currentCity(), cityNamed("Dakar"));
}

// The list shows today's names in their sorted places, and typing a city's old name finds it.
TEST_F(WorldCityViewTest, TheListSortsTodaysNamesAndTypingAnOldNameFindsTheCity) {
    tap(50, 130);
    ASSERT_TRUE(combo()->isVisible());
    QStringList items;
    for (int i = 0; i < combo()->count(); ++i)
        items << combo()->itemText(i);
    EXPECT_TRUE(items.contains("Kyiv"));
    EXPECT_TRUE(items.contains("Gatineau, QC"));
    EXPECT_FALSE(items.contains("Kiev"));
    EXPECT_FALSE(items.contains("Hull, PQ"));
    // Gatineau among the G's, not where Hull was.
    EXPECT_GT(items.indexOf("Gatineau, QC"), items.indexOf("Gaborone"));
    // Together with the line above this pins the position: Gaborone, Gatineau, Geneva.
    EXPECT_LT(items.indexOf("Gatineau, QC"), items.indexOf("Geneva"));

    for (const auto& [typed, city] : {std::pair{"kiev", "Kyiv"}, std::pair{"hull", "Gatineau, QC"},
                                      std::pair{"pusan", "Busan"}, std::pair{"xi'", "Xi'an"}}) {
        // Choosing a city hides the list, so each round after the first has to open it again.
        if (!combo()->isVisible())
            tap(50, 130);
        QTest::keyClicks(combo(), typed);
        ASSERT_TRUE(combo()->view()->isVisible());
        QTest::keyClick(combo()->view(), Qt::Key_Return);
        EXPECT_EQ(CityDisplayName(view->currentCity()), city) << typed;
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search
    }

    // With the table's rules the list shows the table's names again.
    settings().zoneRules = 0;
    // Opening the list again is what brings in the names of the changed rules.
    tap(50, 130);
    EXPECT_GE(combo()->findText("Kiev"), 0);
    EXPECT_EQ(combo()->findText("Kyiv"), -1);
    // The search works the other way round too: no row is called Kyiv now, yet typing it finds
    // Kiev.
    QTest::keyClicks(combo(), "kyiv");
    QTest::keyClick(combo()->view(), Qt::Key_Return);
    EXPECT_EQ(CityDisplayName(view->currentCity()), "Kiev");
    EXPECT_EQ(view->facts().basic[0], "Country/Area:Ukraine");
}

// In Chinese, Dakar and Dhaka have the same name, so text alone cannot tell their rows apart;
// choosing the first of them must give city 198.
TEST_F(WorldCityViewTest, ChineseNamesInTheListMenuAndBarAndDakarByItsName) {
    settings().UseCCity = 1;
    tap(50, 130);
    EXPECT_EQ(combo()->currentText(), "台北");
    const int dakar = combo()->findText("達卡");
    ASSERT_GE(dakar, 0);
    combo()->setCurrentIndex(dakar);
    // Setting the index from code does not emit activated, the signal of a user's choice, so the
    // test sends it.
    emit combo()->activated(dakar);
    EXPECT_EQ(view->currentCity(), 198);
    EXPECT_EQ(CityTable[198].name, u"Dakar");

    tap(120, 20);
    ASSERT_EQ(ui.menus().size(), 1);
    const QList<int> near = SearchMapNear(120, 20);
    ASSERT_EQ(near.size(), 2);
    // The menu lists the hits in search order, under their display names.
    EXPECT_EQ(ui.menus()[0], QStringList({CityDisplayName(near[0]), CityDisplayName(near[1])}));
    // Guards against a display name that silently fell back to the table's English one.
    EXPECT_NE(ui.menus()[0][0], CityTable[near[0]].name);
}

// Moves between two cities while writing, leaving and clearing notes. The button's picture follows
// the shown city: 196 without a note, 195 with one.
TEST_F(WorldCityViewTest, ANoteIsKeptPerCityAndAnEmptiedOneIsDeleted) {
    const int taipei = view->currentCity();
    EXPECT_EQ(noteButton(), onWhite(196));
    editNote([](QPlainTextEdit* editor) {
        EXPECT_EQ(editor->toPlainText(), "");
        QTest::keyClicks(editor, "Pack the adapter");
    });
    EXPECT_EQ(ReadCityNote(taipei), "Pack the adapter");
    EXPECT_TRUE(view->hasNote());
    EXPECT_EQ(noteButton(), onWhite(195));

    // Another city has none; its note is its own.
    view->SelectWorldCity(cityNamed("Tokyo"));
    EXPECT_EQ(noteButton(), onWhite(196));
    // Closing an untouched empty editor must not create a record.
    editNote([](QPlainTextEdit* editor) { EXPECT_EQ(editor->toPlainText(), ""); });
    EXPECT_FALSE(CityHasNote(cityNamed("Tokyo")));

    view->SelectWorldCity(taipei);
    editNote([](QPlainTextEdit* editor) {
        EXPECT_EQ(editor->toPlainText(), "Pack the adapter");
        // Selects all and deletes it, leaving the empty text that removes the record.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
    });
    EXPECT_FALSE(CityHasNote(taipei));
    EXPECT_FALSE(view->hasNote());
    EXPECT_EQ(noteButton(), onWhite(196));

    // An answer that no dialog of the page sent stores nothing.
    noteEdit().NoteBuffer = QStringLiteral("stray");
    // The shared buffer holds text, but no dialog is open, so the page must ignore the message
    // instead of saving the buffer under the shown city.
    postMessage(view.get(), wm::NoteDone, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(CityHasNote(taipei));
}

TEST_F(WorldCityViewTest, ANoteStillOpenWhenThePageGoesIsKept) {
    tap(220, 138);
    ASSERT_NE(view->noteDialog(), nullptr);
    QTest::keyClicks(view->noteDialog()->editor(), "Typhoon season");
    // Destroys the page without OK being pressed; the typed text must reach the store on the way
    // out.
    view.reset();
    EXPECT_EQ(ReadCityNote(cityNamed("Taipei")), "Typhoon season");
}

// Checks the arrow keys against the rows of the list, which is sorted by name, so the neighbours
// are not simply the next indexes in the city table.
TEST_F(WorldCityViewTest, UpAndDownStepThroughTheListsOrder) {
    QTest::keyClick(view.get(), Qt::Key_Down);
    tap(50, 130); // the list, synchronised to the city shown
    const int shown = combo()->currentIndex();
    EXPECT_EQ(combo()->itemText(shown - 1), "Taipei");
    EXPECT_EQ(CityDisplayName(view->currentCity()), combo()->itemText(shown));
    // The list is closed before the page gets its next arrow key.
    QTest::keyClick(combo(), Qt::Key_Escape);
    // The first step returns to Taipei, the second goes to the city before it.
    QTest::keyClick(view.get(), Qt::Key_Up);
    QTest::keyClick(view.get(), Qt::Key_Up);
    tap(50, 130);
    EXPECT_EQ(combo()->itemText(combo()->currentIndex() + 1), "Taipei");
}

// Two neighbouring rows carry one name, and a step must not get stuck between them or show the
// same name twice in a row.
TEST_F(WorldCityViewTest, StepsPassOverTheSecondCityOfASharedName) {
    settings().UseCCity = 1;
    view->SelectWorldCity(198); // Dakar, whose Chinese name Dhaka shares
    QTest::keyClick(view.get(), Qt::Key_Down);
    const int after = view->currentCity();
    EXPECT_NE(CityDisplayName(after), "達卡");
    tap(50, 130);
    // Both rows of the shared name lie directly before the new city, so the step passed over the
    // second one.
    EXPECT_EQ(combo()->itemText(combo()->currentIndex() - 1), "達卡");
    EXPECT_EQ(combo()->itemText(combo()->currentIndex() - 2), "達卡");
    QTest::keyClick(combo(), Qt::Key_Escape);
    QTest::keyClick(view.get(), Qt::Key_Up);
    // Going back also skips Dhaka and lands on Dakar, so Down and Up stay symmetrical.
    EXPECT_EQ(view->currentCity(), 198);
}

} // namespace
