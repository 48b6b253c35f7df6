#include "world/ui/WorldCityView.h"

#include "base/CityTable.h"
#include "base/Settings.h"
#include "platform/ComboList.h"
#include "platform/CommandAction.h"
#include "platform/DeviceZone.h"
#include "platform/Dialog.h"
#include "platform/NoteDlg.h"
#include "platform/UiService.h"
#include "platform/WindowMessage.h"
#include "resources/BitmapIds.h"
#include "resources/Bitmaps.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "resources/DialogTemplates.h"
#include "resources/TemplateIds.h"
#include "world/CityNotes.h"
#include "world/MapSearch.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace {

constexpr int kPageHeight = 248;
// A city index that does not name a city shows the default home city instead.
constexpr int kDefaultCity = 433;

const QColor kPanel(255, 247, 230);
const QRect kPanelRect(QPoint(0, 148), QPoint(239, 299));
const QRect kToggleArea(QPoint(217, 213), QPoint(235, 228));
const QRect kNoteArea(QPoint(214, 130), QPoint(231, 147));
const QRect kNameBarArea(QPoint(5, 127), QPoint(160, 138));
const QRect kShownList(8, 125, 152, 155);
const int kBasicLineY[4] = {150, 168, 186, 204};
constexpr int kRulesNoteY = 222;
const int kTravelLineY[4] = {150, 166, 184, 200};
constexpr int kPlugY = 215;
constexpr int kFirstPlugX = 50;
constexpr int kPlugStep = 40;

// The device's minute, to know when the shown time is out of date.
qint64 minuteNow() {
    return DeviceZone::localNow().toSecsSinceEpoch() / 60;
}

int plugBitmap(QChar letter) {
    static const int ids[6] = {bmp::PlugA, bmp::PlugB, bmp::PlugC,
                               bmp::PlugD, bmp::PlugE, bmp::PlugF};
    return ids[letter.unicode() - u'A'];
}

const QFont& nameFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSize(12);
        f.setBold(true);
        return f;
    }();
    return font;
}

// The form's one control, the city list, comes from its template.
QComboBox* templateCombo(QWidget* page) {
    QComboBox* combo = nullptr;
    if (const DialogTemplate* form = findDialogTemplate(tmpl::WorldCity))
        combo = qobject_cast<QComboBox*>(buildTemplateControls(page, *form).value(ctl::CityList));
    return combo ? combo : new QComboBox(page);
}

} // namespace

CWorldCityView::CWorldCityView(QWidget* parent)
    : CImagePageView(1, parent), m_cityCombo(templateCombo(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    m_cityCombo->setObjectName(QStringLiteral("combo%1").arg(ctl::CityList));
    m_cityCombo->hide();
    m_cityCombo->installEventFilter(this);
    connect(m_cityCombo, &QComboBox::activated, this, &CWorldCityView::OnCityListChoice);
}

CWorldCityView::~CWorldCityView() {
    // A note still open when the page goes, as the program ends, is closed and kept.
    if (m_noteDlg && !m_noteDlg->closed()) {
        m_noteDlg->OnOK();
        QCoreApplication::sendPostedEvents(this, wm::NoteDone);
    }
}

void CWorldCityView::OnInitialUpdate() {
    m_timers.start(timer::CityBlink, kBlinkMs);
    m_comboLanguage = settings().UseCCity;
    SelectWorldCity(settings().city1);
    FillCityList();
    HideCityList();
}

void CWorldCityView::OnActivateView() {
    // The time, the clock format and the rates may have changed while the page was away.
    SelectWorldCity(m_currentCity);
    if (!m_cityCombo->isVisible())
        setFocus();
}

void CWorldCityView::SelectWorldCity(int city) {
    if (city < 0 || city >= kCityCount)
        city = kDefaultCity;
    m_currentCity = city;
    m_facts = BuildCityFacts(city);
    m_factsMinute = minuteNow();
    // Read here and when the note dialog ends, the only times it can change, rather than at
    // every repaint: it opens the notes database.
    m_hasNote = CityHasNote(city);
    // Shown at once, rather than at the repaint that closing the menu or list brings.
    PaintPage();
}

// ---------------------------------------------------------------- drawing

void CWorldCityView::PaintPage() {
    NewScreen(QSize(qMax(width(), 240), qMax(height(), kPageHeight)));
    DrawFacts();
    DrawBitmap(bmp::WorldMap, 0, 2);
    DrawBitmap(bmp::NameBand, 0, 123);
    DrawBitmap(m_hasNote ? bmp::NoteFilled : bmp::NoteEmpty, 214, 128);
    DrawText(CityDisplayName(m_currentCity), 10, 125, nameFont(), Qt::black, false);
    Invalidate(rect());
}

// The facts panel: the four lines of the view, the plugs of the travel view and the toggle.
void CWorldCityView::DrawFacts() {
    QPainter(&m_screen).fillRect(kPanelRect, kPanel);
    Invalidate(kPanelRect);
    const bool travel = m_viewMode == kTravelView;
    if (travel) {
        int x = kFirstPlugX;
        for (const QChar letter : m_facts.plugs) {
            DrawBitmap(plugBitmap(letter), x, kPlugY);
            x += kPlugStep;
        }
    }
    const QFont& lineFont = font();
    const QString travelLines[4] = {m_facts.location, m_facts.airport, QString(), m_facts.voltage};
    for (int k = 0; k < 4; ++k) {
        if (travel)
            DrawText(travelLines[k], 8, kTravelLineY[k], lineFont, Qt::black, false);
        else
            DrawText(m_facts.basic[k], 8, kBasicLineY[k], lineFont, Qt::black, false);
    }
    if (!travel && !m_facts.rulesNote.isEmpty())
        DrawText(m_facts.rulesNote, 8, kRulesNoteY, lineFont, Qt::black, false);
    DrawBitmap(travel ? bmp::ToggleToClock : bmp::ToggleToTravel, 220, 217);
}

bool CWorldCityView::OnTimer(int id) {
    if (id != timer::CityBlink)
        return false;
    const QPoint at = CityMapPosition(m_currentCity);
    {
        QPainter painter(&m_screen);
        painter.setPen(Qt::black);
        painter.setBrush(m_blink ? QColor(255, 255, 255) : QColor(255, 0, 0));
        painter.drawEllipse(QRect(at.x() - 2, at.y() - 2, 4, 4));
    }
    m_blink = !m_blink;
    Invalidate(QRect(at.x() - 3, at.y() - 3, 7, 7));
    // The city's clock goes on while the page is shown: a new minute rebuilds the facts.
    if (minuteNow() != m_factsMinute) {
        m_facts = BuildCityFacts(m_currentCity);
        m_factsMinute = minuteNow();
        DrawFacts();
    }
    return true;
}

void CWorldCityView::timerEvent(QTimerEvent* event) {
    if (!OnTimer(m_timers.idOf(event)))
        CPageView::timerEvent(event);
}

// ---------------------------------------------------------------- taps and keys

void CWorldCityView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        CPageView::mousePressEvent(event);
        return;
    }
    if (kToggleArea.contains(at)) {
        ToggleView();
        return;
    }
    if (kNoteArea.contains(at)) {
        OpenNote();
        return;
    }
    if (kNameBarArea.contains(at)) {
        ShowCityList();
        return;
    }
    HideCityList();
    OfferCitiesNear(at);
    CPageView::mousePressEvent(event);
}

void CWorldCityView::ToggleView() {
    m_viewMode = m_viewMode == kTravelView ? 1 : kTravelView;
    PaintPage();
}

void CWorldCityView::OfferCitiesNear(const QPoint& at) {
    m_hits = SearchMapNear(at.x(), at.y());
    if (m_hits.isEmpty())
        return;
    QMenu menu(this);
    for (int k = 0; k < m_hits.size() && k < kMaxMenuEntries; ++k)
        menu.addAction(makeCommandAction(&menu, cmd::FirstCityHit + k, CityDisplayName(m_hits[k])));
    const int chosen = UiService::instance().popupMenu(&menu, mapToGlobal(at));
    if (chosen != 0)
        OnCommand(chosen);
}

bool CWorldCityView::OnCommand(int commandId) {
    const int entry = commandId - cmd::FirstCityHit;
    if (entry < 0 || entry >= kMaxMenuEntries)
        return false;
    if (entry < m_hits.size())
        SelectWorldCity(m_hits[entry]);
    return true;
}

void CWorldCityView::FillCityList() {
    QStringList names;
    names.reserve(kCityCount);
    for (int i = 0; i < kCityCount; ++i) {
        const QString name = CityDisplayName(i);
        if (!name.isEmpty())
            names << name;
    }
    comboFillSorted(m_cityCombo, names);
}

// The list in the language of the names, filled again when that has changed.
void CWorldCityView::FollowNameLanguage() {
    if (m_comboLanguage != settings().UseCCity) {
        m_comboLanguage = settings().UseCCity;
        FillCityList();
    }
}

void CWorldCityView::ShowCityList() {
    FollowNameLanguage();
    m_cityCombo->setCurrentIndex(comboFindString(m_cityCombo, -1, CityDisplayName(m_currentCity)));
    const int fieldHeight = m_cityCombo->sizeHint().height();
    m_cityCombo->setGeometry(kShownList.x(), kShownList.y(), kShownList.width(), fieldHeight);
    m_cityCombo->setMaxVisibleItems(
        qMax(1, (kShownList.height() - fieldHeight) / qMax(1, fontMetrics().height())));
    m_cityCombo->show();
    m_cityCombo->raise();
    m_cityCombo->setFocus();
}

void CWorldCityView::HideCityList() {
    const bool hadFocus = m_cityCombo->hasFocus();
    m_cityCombo->hide();
    if (hadFocus)
        setFocus();
}

void CWorldCityView::OnCityListChoice(int index) {
    const std::optional<int> city = FindCityByName(m_cityCombo->itemText(index));
    SelectWorldCity(city.value_or(m_currentCity));
    HideCityList();
}

// Up and Down walk the cities in the order of the list, whatever language it shows,
// stopping at either end. Entries that name the city shown (two cities may share a name,
// which then chooses the first of them) are passed over.
void CWorldCityView::StepCity(int step) {
    FollowNameLanguage();
    const QString shown = CityDisplayName(m_currentCity);
    int at = m_cityCombo->findText(shown, Qt::MatchExactly);
    if (at < 0)
        return;
    for (at += step; at >= 0 && at < m_cityCombo->count(); at += step) {
        const std::optional<int> city = FindCityByName(m_cityCombo->itemText(at));
        if (city && *city != m_currentCity) {
            SelectWorldCity(*city);
            return;
        }
    }
}

void CWorldCityView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        StepCity(-1);
        return;
    case Qt::Key_Down:
        StepCity(1);
        return;
    case Qt::Key_Escape:
        if (m_cityCombo->isVisible()) {
            HideCityList();
            return;
        }
        break;
    default:
        break;
    }
    CPageView::keyPressEvent(event);
}

bool CWorldCityView::event(QEvent* event) {
    if (const WindowMessage* done = asMessage(event, wm::NoteDone)) {
        OnNoteDone(int(done->wParam));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !m_cityCombo->isVisible()) {
            ToggleView();
            return true;
        }
    }
    return CPageView::event(event);
}

// Typing into the closed list opens it, so that the list's own search takes every letter
// typed instead of choosing a city at the first one.
bool CWorldCityView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cityCombo && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            HideCityList();
            return true;
        }
        if (!key->text().isEmpty() && key->text()[0].isPrint()) {
            m_cityCombo->showPopup();
            QAbstractItemView* list = m_cityCombo->view();
            list->setCurrentIndex(list->model()->index(m_cityCombo->currentIndex(), 0));
            list->keyboardSearch(key->text());
            return true;
        }
    }
    return CPageView::eventFilter(watched, event);
}

// ---------------------------------------------------------------- notes

void CWorldCityView::OpenNote() {
    if (m_noteDlg)
        return;
    noteEdit().NoteBuffer = ReadCityNote(m_currentCity);
    m_noteDlg = std::make_unique<CNoteDlg>(this);
    if (!m_noteDlg->Create())
        m_noteDlg.reset();
}

void CWorldCityView::OnNoteDone(int result) {
    if (!m_noteDlg)
        return; // not an answer to a dialog of this page
    // The page is disabled while the dialog is open, so the note is still the shown city's.
    FinishCityNote(m_currentCity, result, noteEdit().NoteBuffer);
    m_noteDlg.reset();
    m_hasNote = CityHasNote(m_currentCity);
    PaintPage();
}
