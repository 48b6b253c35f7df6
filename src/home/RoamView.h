#pragma once

#include "app/PageView.h"
#include "platform/WindowTimers.h"
#include "settings/TravelUtil.h"

#include <QDateTime>
#include <QImage>

class QComboBox;

// Page 0, the home clock: clock box 1 for the city of setting city1 with its long date,
// daylight-saving marker and the two alarms, and four small boxes for city2 to city5.
// Everything is drawn into the page's own image, as onto the handheld's screen, and the
// widget shows that image; the per-second tick only touches the colon.
class CRoamView : public CPageView {
    Q_OBJECT
public:
    explicit CRoamView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnActivateView() override;

    void FullDraw();
    void RefreshClocks();
    // One tick of the page's timer id (kClockTimer ...); false for a timer not its own.
    bool OnTimer(int id);

    QComboBox* cityCombo() const { return m_cityCombo; }
    // The page as drawn so far, one pixel per logical pixel times the screen's ratio.
    const QImage& screen() const { return m_screen; }

    static constexpr int kClockTimer = 1;
    static constexpr int kSoundTimer = 2;
    static constexpr int kBlinkTimer = 3;

    int rescheduleAlarm = 0;
    int ringing = 0;
    QDateTime ringStart;
    int shownHour = -1;
    int shownMinute = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void PaintPage();
    void FillCityCombo();
    void EnsureCityComboFilled();
    void HideCityCombo();
    void DrawBoxOneName();
    void DrawSmallNames();
    void DrawAlarmIcons();
    void OnCitySelected(int index);
    void StopRinging();
    void RunAlarmDialog();
    void PlayAlarmSound();

    void DrawBitmap(int id, int x, int y);
    void DrawText(const QString& text, int x, int y, const QFont& font, const QColor& colour,
                  bool opaque);
    void Invalidate(const QRect& rect);

    CTravelUtil m_util;
    WindowTimers m_timers{this};
    QComboBox* m_cityCombo;
    bool m_cityComboFilled = false;
    QImage m_screen;
    QRect m_dirty;
};

// Clock box positions, index 1..5 = box 1..5.
extern const int boxX[6];
extern const int boxY[6];
extern int selectedBox;
extern int alarmRinging; // 0 none, 1 alarm 1, 2 alarm 2
extern int alarmBlink;
extern int comboLanguage;
