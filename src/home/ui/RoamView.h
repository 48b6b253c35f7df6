#pragma once

#include "base/TravelUtil.h"
#include "home/AlarmRinging.h"
#include "pagekit/ImagePageView.h"
#include "platform/DesktopNotice.h"
#include "platform/WindowTimers.h"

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
    // One tick of the page's timer id (timer::HomeClock ...); false for a timer not its own.
    bool OnTimer(int id);

    QComboBox* cityCombo() const { return m_cityCombo; }
    const AlarmRinging& ringing() const { return m_alarm; }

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
    void RunAlarmDialog();
    void PlayAlarmSound();
    void DrawBlinkingIcon(int alarm, bool on);
    // A ringing alarm is also a desktop notification and asks for the user's eye, so that
    // it is seen from another page or another window; its Stop silences as a tap does.
    void ShowRinging(int alarm);
    void SilenceAlarm();

    CTravelUtil m_util;
    WindowTimers m_timers{this};
    AlarmRinging m_alarm;
    DesktopNotice m_notice;
    QComboBox* m_cityCombo;
    bool m_cityComboFilled = false;
};

// Clock box positions, index 1..5 = box 1..5.
extern const int boxX[6];
extern const int boxY[6];
