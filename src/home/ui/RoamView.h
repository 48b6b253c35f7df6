#pragma once

#include "base/TravelUtil.h"
#include "pagekit/ImagePageView.h"
#include "platform/WindowTimers.h"

#include <QDateTime>
#include <QImage>

class QComboBox;

// Page 0, the home clock: clock box 1 for the city of setting city1 with its long date,
// daylight-saving marker and the two alarms, and four small boxes for city2 to city5.
// Everything is drawn into the page's own image, as onto the handheld's screen, and the
// widget shows that image; the per-second tick only touches the colon.
class CRoamView : public CImagePageView {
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

    static constexpr int kClockTimer = 1;
    static constexpr int kSoundTimer = 2;
    static constexpr int kBlinkTimer = 3;

    int rescheduleAlarm = 0;
    int ringing = 0;
    QDateTime ringStart;
    int shownHour = -1;
    int shownMinute = -1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void PaintPage() override;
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

    CTravelUtil m_util;
    WindowTimers m_timers{this};
    QComboBox* m_cityCombo;
    bool m_cityComboFilled = false;
};

// Clock box positions, index 1..5 = box 1..5.
extern const int boxX[6];
extern const int boxY[6];
extern int alarmRinging; // 0 none, 1 alarm 1, 2 alarm 2
extern int alarmBlink;
