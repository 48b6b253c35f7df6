#pragma once

#include "base/TravelUtil.h"
#include "home/AlarmRinging.h"
#include "pagekit/ImagePageView.h"

#include <QImage>

class CTextSpot;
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
    // One tick of the alarm clock's timer id (timer::HomeClock ...), which redraws the page on
    // the second; false for a timer not its own.
    bool OnTimer(int id);

    QComboBox* cityCombo() const { return m_cityCombo; }
    // What screen readers read of clock box 1..5, of the alarms and of a ringing alarm.
    CTextSpot* clockSpot(int box) const { return m_clockSpots[box >= 1 && box <= 5 ? box : 1]; }
    CTextSpot* alarmSpot() const { return m_alarmSpot; }
    CTextSpot* ringingSpot() const { return m_ringingSpot; }
    const AlarmRinging& ringing() const;

    int shownHour = -1;
    int shownMinute = -1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintPage() override;
    void FillCityCombo();
    void EnsureCityComboFilled();
    void HideCityCombo();
    void DrawBoxOneName();
    void DrawSmallNames();
    void DrawAlarmIcons();
    void OnCitySelected(int index);
    // A tap's or a key's first act: a ringing alarm is silenced, and the act ends there.
    bool SilenceRinging();
    void OpenCityList(int region, bool byKeyboard);
    void OpenAlarms();
    void ShowRinging();
    void RunAlarmDialog();
    void DrawBlinkingIcon(int alarm, bool on);

    CTravelUtil m_util;
    QComboBox* m_cityCombo;
    bool m_cityComboFilled = false;
    CTextSpot* m_clockSpots[6] = {};
    CTextSpot* m_alarmSpot;
    CTextSpot* m_ringingSpot;
};

// Clock box positions, index 1..5 = box 1..5.
extern const int boxX[6];
extern const int boxY[6];
