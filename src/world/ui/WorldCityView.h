#pragma once

#include "pagekit/ImagePageView.h"
#include "platform/WindowTimers.h"
#include "world/CityFacts.h"

#include <QList>
#include <memory>

class CNoteDlg;
class CTextSpot;
class QComboBox;

// Page 1, the world city page: the map with a blinking dot on the city shown, the city's
// name in a bar under it and four lines of facts in a basic or a travel view. A tap on the
// map offers the cities near it, a tap on the name bar opens the sorted list of all cities,
// and the note button keeps a note per city. Like the home clock, the page draws into an
// image of its own and the widget shows that image, so the blink only touches the dot.
class CWorldCityView : public CImagePageView {
    Q_OBJECT
public:
    explicit CWorldCityView(QWidget* parent = nullptr);
    ~CWorldCityView() override;

    void OnInitialUpdate() override;
    void OnActivateView() override;
    // Commands 10 to 23 choose entry 0 to 13 of the menu of cities near the last tap.
    bool OnCommand(int commandId) override;

    // Makes city the one shown and rebuilds its texts; an index outside the table shows the
    // default city instead.
    void SelectWorldCity(int city);
    // One tick of the page's timer id; false for a timer not its own.
    bool OnTimer(int id);

    static constexpr int kBlinkMs = 513;
    static constexpr int kTravelView = 2;

    int currentCity() const { return m_currentCity; }
    int viewMode() const { return m_viewMode; }
    bool hasNote() const { return m_hasNote; }
    const QList<int>& hitList() const { return m_hits; }
    const CityFacts& facts() const { return m_facts; }
    QComboBox* cityCombo() const { return m_cityCombo; }
    CNoteDlg* noteDialog() const { return m_noteDlg.get(); }
    // What screen readers read: the name bar, fact line 0..3, the note and the view toggle.
    CTextSpot* nameSpot() const { return m_nameSpot; }
    CTextSpot* factSpot(int line) const { return m_factSpots[qBound(0, line, 3)]; }
    CTextSpot* noteSpot() const { return m_noteSpot; }
    CTextSpot* toggleSpot() const { return m_toggleSpot; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void PaintPage() override;
    void DrawFacts();
    void ShowTexts();

    void ToggleView();
    void FillCityList();
    void FollowNameLanguage();
    void ShowCityList();
    void HideCityList();
    void OnCityListChoice(int index);
    void StepCity(int step);
    void OfferCitiesNear(const QPoint& at);
    void OpenNote();
    void OnNoteDone(int result);

    WindowTimers m_timers{this};
    QComboBox* m_cityCombo;
    CTextSpot* m_nameSpot;
    CTextSpot* m_noteSpot;
    CTextSpot* m_factSpots[4] = {};
    CTextSpot* m_toggleSpot;

    int m_currentCity = 0;
    int m_comboLanguage = -1; // the CityNameChoice the list was filled with
    int m_viewMode = 1;
    bool m_hasNote = false;
    bool m_blink = false;
    QList<int> m_hits;
    CityFacts m_facts;
    qint64 m_factsMinute = 0; // device minute the facts were built in
    std::unique_ptr<CNoteDlg> m_noteDlg;
};
