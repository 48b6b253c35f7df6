/*
 * Draws the home clock into the page's image and lets the user change its cities and alarms by tap
 * or keyboard. PaintPage starts a new image, sets homeShared().fullRedraw and calls RefreshClocks,
 * which also runs on each tick of alarmClock(). A tick draws just the colon unless the flag,
 * second 0 or a changed time of city1 calls for FullDraw, which renews names, times, dates, icons
 * and the texts for screen readers. A tap or key first silences a ringing alarm; otherwise it can
 * open the alarm dialog or the city list, whose choice goes to the setting of selectedBox.
 */
#include "home/ui/RoamView.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "home/AlarmClock.h"
#include "home/HomeShared.h"
#include "home/ui/AlarmDialog.h"
#include "pagekit/CityCombo.h"
#include "pagekit/TextSpot.h"
#include "platform/Accessible.h"
#include "platform/ComboList.h"
#include "platform/DeviceZone.h"
#include "platform/TemplateFit.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "resources/ControlIds.h"
#include "world/CityClock.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

// Index 0 is a filler so that box numbers index directly. The boxes run down the left column and
// up the right: 2 and 5 share the row at y 106, 3 and 4 the one at y 158.
const int boxX[6] = {0, 10, 8, 8, 127, 127};
const int boxY[6] = {0, 8, 106, 158, 158, 106};

namespace {

constexpr int kPageHeight = 248;
const QColor kBlue(0, 0, 255);
const QColor kGrid(255, 249, 150);

// The handheld's point fonts: height in tenths of a point, Win32 weight.
QFont pointFont(int tenths, int weight) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(tenths / 10.0);
    font.setWeight(weight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

const QFont& boxOneFont() {
    static const QFont font = pointFont(120, 700);
    return font;
}

const QFont& smallNameFont() {
    // 100 tenths make 10 points, and weight 70 is below 700, so the font is normal, not bold.
    static const QFont font = pointFont(100, 70);
    return font;
}

const QFont& smallTextFont() {
    static const QFont font = pointFont(70, 70);
    return font;
}

// The digits 1 to 9 have consecutive ids, with 0 looked up by itself: 7 gives LargeDigit1 + 6. The
// small digits run on from 0.
int largeDigit(int d) {
    return d == 0 ? bmp::LargeDigit0 : bmp::LargeDigit1 + d - 1;
}

int smallDigit(int d) {
    return bmp::SmallDigit0 + d;
}

// Returns a reference into the settings, so assigning to it changes the box's city. A box outside
// 1..5 gives city1.
int& cityOfBox(int box) {
    int* const cities[6] = {&settings().city1, &settings().city1, &settings().city2,
                            &settings().city3, &settings().city4, &settings().city5};
    return *cities[box >= 1 && box <= 5 ? box : 1];
}

struct TapRegion {
    QRect area;
    int box;
    QRect combo;
};

// The order matters: box n is at index n - 1, which the keyboard handlers in the constructor rely
// on. The tap areas are given by inclusive corners, the combo rectangles by position and size,
// their height covering the closed box and its open list together.
const TapRegion kNameRows[] = {
    {QRect(QPoint(9, 6), QPoint(233, 27)), 1, QRect(7, 8, 143, 242)},
    {QRect(QPoint(7, 108), QPoint(110, 121)), 2, QRect(5, 106, 105, 174)},
    {QRect(QPoint(7, 160), QPoint(110, 172)), 3, QRect(5, 158, 105, 192)},
    {QRect(QPoint(126, 160), QPoint(226, 172)), 4, QRect(124, 158, 102, 192)},
    {QRect(QPoint(126, 108), QPoint(226, 121)), 5, QRect(124, 106, 102, 174)},
};

constexpr int kListMargin = 5;
const QRect kAlarmArea(QPoint(159, 42), QPoint(230, 85));
// Where screen readers find each clock box, 1..5, and the ringing alarm's text.
const QRect kClockSpots[6] = {QRect(),
                              QRect(5, 6, 152, 92),
                              QRect(5, 104, 114, 51),
                              QRect(5, 156, 114, 51),
                              QRect(122, 156, 110, 51),
                              QRect(122, 104, 110, 51)};
const QRect kRingingSpot(159, 86, 72, 14);

} // namespace

CRoamView::CRoamView(QWidget* parent)
    : CImagePageView(0, parent), m_cityCombo(new QComboBox(this)) {
    connect(&alarmClock().ringing(), &AlarmRinging::blinked, this, &CRoamView::DrawBlinkingIcon);
    connect(&alarmClock(), &AlarmClock::ticked, this, &CRoamView::RefreshClocks);
    // Silenced elsewhere (the desktop notice's Stop): the icons and the reading follow.
    connect(&alarmClock().ringing(), &AlarmRinging::stopped, this, [this] {
        DrawAlarmIcons();
        ShowRinging();
    });
    // Qt skips erasing the background, as the page paints its whole area from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_cityCombo->setObjectName(QStringLiteral("combo%1").arg(ctl::CityList));
    m_cityCombo->hide();
    connect(m_cityCombo, &QComboBox::activated, this, &CRoamView::OnCitySelected);
    // In reading order, for Tab: box 1, the alarms, then the small boxes row by row.
    for (const int box : {1, -1, 2, 5, 3, 4}) {
        if (box < 0) {
            // While an alarm rings, activating a spot only silences it; a second press is needed
            // to open the dialog or the list.
            m_alarmSpot = new CTextSpot(this, QAccessible::Button, [this] {
                if (!SilenceRinging())
                    OpenAlarms();
            });
            m_alarmSpot->setGeometry(kAlarmArea);
            continue;
        }
        m_clockSpots[box] = new CTextSpot(this, QAccessible::Button, [this, box] {
            if (!SilenceRinging())
                OpenCityList(box - 1, true);
        });
        m_clockSpots[box]->setGeometry(kClockSpots[box]);
        m_clockSpots[box]->setAccessibleDescription(QStringLiteral("Space: choose its city"));
    }
    m_alarmSpot->setAccessibleDescription(QStringLiteral("Space: set the alarms"));
    m_ringingSpot = new CTextSpot(this, QAccessible::AlertMessage);
    m_ringingSpot->setGeometry(kRingingSpot);
    m_ringingSpot->hide();
}

void CRoamView::OnInitialUpdate() {
    homeShared().comboLanguage = CityNameChoice();
    FillCityCombo();
    HideCityCombo();
}

const AlarmRinging& CRoamView::ringing() const {
    return alarmClock().ringing();
}

void CRoamView::OnActivateView() {
    // The old format is remembered because SetClockFormat may change it. A null image means
    // nothing has been drawn yet, so there is nothing to wipe.
    const int before = worldTime().twelveHourClock;
    m_util.SetClockFormat();
    // A changed clock format leaves no am/pm texts of the other one behind.
    if (worldTime().twelveHourClock != before && !m_screen.isNull())
        PaintPage();
}

// The list is hidden until a city name is tapped: it is filled then, not before the first
// frame.
void CRoamView::FillCityCombo() {
    m_cityComboFilled = false;
}

void CRoamView::EnsureCityComboFilled() {
    if (m_cityComboFilled)
        return;
    m_cityComboFilled = true;
    fillCityCombo(m_cityCombo);
}

void CRoamView::HideCityCombo() {
    // The focus is read before hiding, because a hidden widget loses it. Keyboard users then land
    // on the box they were editing.
    const bool hadFocus = m_cityCombo->hasFocus();
    m_cityCombo->hide();
    if (hadFocus)
        clockSpot(homeShared().selectedBox)->setFocus(Qt::OtherFocusReason);
}

void CRoamView::PaintPage() {
    NewScreen(QSize(width(), qMax(height(), kPageHeight)));
    DrawBitmap(bmp::NameBand, 5, 6);
    for (int k = 2; k <= 5; ++k)
        DrawBitmap(bmp::SmallNameBand, boxX[k] - 1, boxY[k] + 2);
    {
        // The block ends this painter before RefreshClocks draws into the same image, which allows
        // one active painter at a time.
        QPainter painter(&m_screen);
        for (const QRect& rule : {QRect(8, 104, 220, 1), QRect(8, 156, 220, 1),
                                  QRect(8, 208, 220, 1), QRect(120, 104, 1, 104)})
            painter.fillRect(rule, kGrid);
    }
    Invalidate(rect());
    // The new image has no names or digits yet; the flag makes RefreshClocks draw them now instead
    // of at the next minute.
    homeShared().fullRedraw = 1;
    RefreshClocks();
}

void CRoamView::RefreshClocks() {
    if (homeShared().fullRedraw == 1) {
        FullDraw();
        homeShared().fullRedraw = 0;
    }
    ShowRinging();
    m_util.DeviceTimeZone();
    const int second = DeviceZone::localNow().time().second();
    // The colon is lit on even seconds and dark on odd ones.
    DrawBitmap(second % 2 ? bmp::ColonOff : bmp::ColonOn, 78, 48);
    const CityZone zone = CityZoneNow(settings().city1);
    int hour = 0, minute = 0;
    m_util.CityLocalTime(zone.bias, zone.dst, hour, minute);
    // The comparison with the time last drawn catches a minute whose second 0 no tick hit, and a
    // clock that was set to another time.
    if (second == 0 || hour != shownHour || minute != shownMinute)
        FullDraw();
}

void CRoamView::DrawBoxOneName() {
    // The name is drawn without a ground of its own, so the band has to go down first to wipe the
    // old name. The small names work the same way.
    DrawBitmap(bmp::NameBand, 5, 6);
    DrawText(CityDisplayName(settings().city1), boxX[1], boxY[1], boxOneFont(), Qt::black, false);
}

void CRoamView::DrawSmallNames() {
    for (int k = 2; k <= 5; ++k) {
        DrawBitmap(bmp::SmallNameBand, boxX[k] - 1, boxY[k] - 1);
        DrawText(CityDisplayName(cityOfBox(k)), boxX[k], boxY[k] - 1, smallNameFont(), Qt::black,
                 false);
    }
}

void CRoamView::DrawAlarmIcons() {
    DrawBitmap(settings().chkAlarm != 0 ? bmp::AlarmOn : bmp::AlarmOff, 168, 31);
    DrawBitmap(settings().chkAlarm2 != 0 ? bmp::AlarmOn : bmp::AlarmOff, 168, 58);
}

void CRoamView::FullDraw() {
    DrawBoxOneName();
    DrawSmallNames();
    const QFont& dcFont = font();
    // Alarm times keep the 24-hour form whatever the clock format. Their opaque ground replaces
    // the old digits without a separate wipe.
    DrawText(QString::asprintf("%02d:%02d", settings().alarm_hr, settings().alarm_min), 194, 37,
             dcFont, Qt::black, true);
    DrawText(QString::asprintf("%02d:%02d", settings().alarm_hr2, settings().alarm_min2), 194, 64,
             dcFont, Qt::black, true);

    CityZone zone[6];
    int hour[6] = {}, minute[6] = {};
    QString amPm[6];
    // All five times are worked out before any is drawn, since the passes below and the screen
    // reader texts share them.
    for (int k = 1; k <= 5; ++k) {
        const int city = cityOfBox(k);
        zone[k] = CityZoneNow(city);
        m_util.CityLocalTime(zone[k].bias, zone[k].dst, hour[k], minute[k]);
        if (k == 1) {
            // Stored before the 12-hour conversion, because RefreshClocks compares 24-hour values.
            // At 15:04 it keeps 15 while the page shows 3; keeping 3 would bring a full redraw on
            // every tick.
            shownHour = hour[1];
            shownMinute = minute[1];
        }
        // 12:xx stays 12 and reads "am", as the page always showed it.
        if (worldTime().twelveHourClock == 1 && hour[k] > 12) {
            hour[k] -= 12;
            amPm[k] = QStringLiteral("pm");
        } else {
            amPm[k] = QStringLiteral("am");
        }
    }

    QString text;
    m_util.CityDateText(text, zone[1].bias, zone[1].dst, 1);
    // The trailing blanks, drawn opaque, wipe the end of a longer date that stood here before.
    DrawText(text + QStringLiteral("     "), 20, 84, dcFont, Qt::black, true);

    DrawBitmap(largeDigit(hour[1] / 10), 18, 48);
    DrawBitmap(largeDigit(hour[1] % 10), 48, 48);
    DrawBitmap(bmp::ColonOn, 78, 48);
    DrawBitmap(largeDigit(minute[1] / 10), 88, 48);
    DrawBitmap(largeDigit(minute[1] % 10), 118, 48);

    if (worldTime().twelveHourClock == 1) {
        DrawText(amPm[1], 146, 65, smallTextFont(), kBlue, true);
        for (int k = 2; k <= 5; ++k)
            DrawText(amPm[k], boxX[k] + 65, boxY[k] + 30, smallTextFont(), kBlue, true);
    }
    const QFontMetrics smallMetrics(smallTextFont());
    const int blank = smallMetrics.horizontalAdvance(QLatin1Char(' '));
    for (int k = 2; k <= 5; ++k) {
        m_util.CityDateText(text, zone[k].bias, zone[k].dst, 2);
        // A blank of its own between "am"/"pm" and the weekday, which at the template's place
        // would touch; its opaque ground also wipes what a wider text left there.
        int x = boxX[k] + 79;
        if (worldTime().twelveHourClock == 1)
            x = std::max(x, boxX[k] + 65 + smallMetrics.horizontalAdvance(amPm[k]) + blank);
        // The text starts one blank early because it brings its own. For box 2, with "pm" 13
        // pixels wide and a blank of 3, x is the larger of 87 and 73 + 13 + 3 = 89, so drawing
        // starts at 86, just where "pm" ends.
        DrawText(QLatin1Char(' ') + text + QLatin1Char(' '), x - blank, boxY[k] + 34,
                 smallTextFont(), Qt::black, true);
    }

    // With the 12-hour clock the small digits and the daylight mark move 8 pixels left, since
    // am/pm stands to the right of the digits. In box 2 the first digit goes from x 12 to x 4.
    const int shift = worldTime().twelveHourClock == 1 ? 8 : 0;
    const QString dstMark = QString(QChar(164));
    // Blanks drawn opaque remove the mark once a city leaves daylight time or the box gets another
    // city.
    const QString noMark = QStringLiteral("  ");
    DrawText(zone[1].dst ? dstMark : noMark, 147, 52, dcFont, kBlue, true);
    for (int k = 2; k <= 5; ++k)
        DrawText(zone[k].dst ? dstMark : noMark, boxX[k] + 83 - shift, boxY[k] + 18, dcFont, kBlue,
                 true);

    for (int k = 2; k <= 5; ++k) {
        const int x0 = boxX[k] + 4 - shift;
        const int y0 = boxY[k] + 26;
        DrawBitmap(smallDigit(hour[k] / 10), x0, y0);
        DrawBitmap(smallDigit(hour[k] % 10), x0 + 16, y0);
        DrawBitmap(bmp::SmallColon, x0 + 32, y0);
        DrawBitmap(smallDigit(minute[k] / 10), x0 + 38, y0);
        DrawBitmap(smallDigit(minute[k] % 10), x0 + 54, y0);
    }
    DrawAlarmIcons();

    // Gives each box a spoken form of what was drawn, such as its city, "03:04 pm", the date and,
    // if it applies, the daylight saving note. The hours were already converted above.
    for (int k = 1; k <= 5; ++k) {
        QString date;
        m_util.CityDateText(date, zone[k].bias, zone[k].dst, k == 1 ? 1 : 2);
        QString time = QString::asprintf("%02d:%02d", hour[k], minute[k]);
        if (worldTime().twelveHourClock == 1)
            time += QLatin1Char(' ') + amPm[k];
        QStringList parts{CityDisplayName(cityOfBox(k)), time, date.trimmed()};
        if (zone[k].dst)
            parts << QStringLiteral("daylight saving time");
        m_clockSpots[k]->setText(parts.join(QStringLiteral(", ")));
    }
    const auto alarmText = [](int n, bool on, int alarmHour, int alarmMinute) {
        return QString::asprintf("Alarm%d %02d:%02d ", n, alarmHour, alarmMinute) +
               (on ? QStringLiteral("on") : QStringLiteral("off"));
    };
    // Reads, for example, "Alarm1 07:05 on, Alarm2 13:30 off".
    m_alarmSpot->setText(
        alarmText(1, settings().chkAlarm != 0, settings().alarm_hr, settings().alarm_min) +
        QStringLiteral(", ") +
        alarmText(2, settings().chkAlarm2 != 0, settings().alarm_hr2, settings().alarm_min2));
}

// Returns true when it stopped an alarm, which tells the caller to treat the tap or key as used
// up.
bool CRoamView::SilenceRinging() {
    if (!alarmClock().ringing().isRinging())
        return false;
    alarmClock().ringing().stop(); // the icons and the reading follow its signal
    return true;
}

void CRoamView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (SilenceRinging())
        return; // the tap only silences the alarm
    // Uses the box of the last opened list, so it has to come before OpenCityList changes
    // selectedBox.
    if (homeShared().selectedBox == 1)
        DrawBoxOneName();
    else
        DrawSmallNames();
    // A list filled for another name choice is out of date. This only marks it; OpenCityList fills
    // it when it is next needed.
    if (homeShared().comboLanguage != CityNameChoice()) {
        homeShared().comboLanguage = CityNameChoice();
        FillCityCombo();
    }
    if (kAlarmArea.contains(at)) {
        OpenAlarms();
        return;
    }
    for (int region = 0; region < int(std::size(kNameRows)); ++region) {
        if (kNameRows[region].area.contains(at)) {
            OpenCityList(region, false);
            return;
        }
    }
    // A tap outside the alarms and the name rows closes an open list without choosing a city.
    HideCityCombo();
    CPageView::mousePressEvent(event);
}

// Escape silences a ringing alarm, as a tap does.
void CRoamView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && SilenceRinging())
        return;
    CPageView::keyPressEvent(event);
}

// RunAlarmDialog returns after its local dialog is destroyed, and the destructor has by then
// stored the final times. The reschedule has to follow it, or it would work with the times from
// before.
void CRoamView::OpenAlarms() {
    RunAlarmDialog();
    alarmClock().ringing().requestReschedule();
}

// The list over the name row of a box; by keyboard it opens its list at once and takes the
// focus, which goes back to the box once a city is chosen.
void CRoamView::OpenCityList(int region, bool byKeyboard) {
    const TapRegion& row = kNameRows[region];
    // For a tap, mousePressEvent has already made this check; the keyboard comes here directly.
    if (byKeyboard && homeShared().comboLanguage != CityNameChoice()) {
        homeShared().comboLanguage = CityNameChoice();
        FillCityCombo();
    }
    // Set before the list is shown, because OnCitySelected and HideCityCombo use it to find the
    // box they serve.
    homeShared().selectedBox = row.box;
    EnsureCityComboFilled();
    // The list takes the free width beside the name row that its longest name needs,
    // within the page, as the style measures its names.
    const int height = m_cityCombo->sizeHint().height();
    int width = row.combo.width();
    int cut = 0;
    // Each round widens the list by the largest cut and measures again, until nothing is cut or
    // the margins are reached. On a page 240 wide, box 4 starts at x 124 with width 102; a cut of
    // 20 makes it 122 wide and moves it left to 240 - 5 - 122 = 113.
    do {
        width = std::min(width + cut, this->width() - 2 * kListMargin);
        m_cityCombo->setGeometry(std::min(row.combo.x(), this->width() - kListMargin - width),
                                 row.combo.y(), width, height);
        cut = 0;
        for (const TextOverflow& overflow : textOverflows(m_cityCombo))
            cut = std::max(cut, overflow.width);
    } while (cut > 0 && width < this->width() - 2 * kListMargin);
    // The height left under the closed box is divided by the line height: with 174, 24 and 15 that
    // is 10 rows. The inner limit prevents a division by zero, the outer one keeps at least one
    // row.
    m_cityCombo->setMaxVisibleItems(
        qMax(1, (row.combo.height() - height) / qMax(1, fontMetrics().height())));
    m_cityCombo->setAccessibleName(QStringLiteral("City of clock %1").arg(row.box));
    m_cityCombo->show();
    m_cityCombo->raise();
    // Selecting the current city in code does not emit activated, so OnCitySelected is not run by
    // opening the list.
    m_cityCombo->setCurrentIndex(
        comboFindString(m_cityCombo, 0, CityDisplayName(cityOfBox(homeShared().selectedBox))));
    if (byKeyboard) {
        m_cityCombo->setFocus(Qt::TabFocusReason);
        m_cityCombo->showPopup();
    }
}

void CRoamView::OnCitySelected(int index) {
    const QString text = m_cityCombo->itemText(index);
    // A name that is not found stores city 0.
    cityOfBox(homeShared().selectedBox) = FindCityByName(text).value_or(0);
    if (homeShared().selectedBox == 1) {
        DrawBoxOneName();
        // The alarm times are in the time of city1, so a new city there moves the moment they are
        // due.
        alarmClock().ringing().requestReschedule();
    } else {
        DrawSmallNames();
    }
    HideCityCombo();
    FullDraw();
}

void CRoamView::RunAlarmDialog() {
    CAlarmDialog dialog(this);
    dialog.doModal();
}

// Draws at the same places as DrawAlarmIcons, which puts back the icons that match the settings
// when the ringing stops.
void CRoamView::DrawBlinkingIcon(int alarm, bool on) {
    DrawBitmap(on ? bmp::AlarmOn : bmp::AlarmOff, 168, alarm == 2 ? 58 : 31);
}

// A ringing alarm appears to screen readers as an alert, which they read at once.
void CRoamView::ShowRinging() {
    const int alarm = alarmClock().ringing().ringingAlarm();
    // Goes on only when ringing starts or ends. RefreshClocks calls this on every tick, and
    // without the test the alert would be announced again each time.
    if ((alarm != 0) == m_ringingSpot->isVisibleTo(this))
        return;
    if (alarm == 0) {
        m_ringingSpot->hide();
        return;
    }
    const int hour = alarm == 2 ? settings().alarm_hr2 : settings().alarm_hr;
    const int minute = alarm == 2 ? settings().alarm_min2 : settings().alarm_min;
    m_ringingSpot->setText(QString::asprintf("Alarm%d ringing, %02d:%02d. ", alarm, hour, minute) +
                           QStringLiteral("Escape or a click stops it"));
    m_ringingSpot->show();
    accessible::alert(m_ringingSpot);
}

bool CRoamView::OnTimer(int id) {
    return alarmClock().onTimer(id);
}
