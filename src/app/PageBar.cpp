/*
 * Draws the row of page tabs and turns taps and keys into page switches. Mouse, arrow keys and
 * shortcuts all end in a button click: the strip latches the new button and posts the click on to
 * the bar, which has the frame switch pages. Latch() is the way back, by which the frame sets the
 * buttons without causing another switch. The strip's currentButton must stay in step with the
 * frame's current page, because a click on the button it names is ignored.
 */
#include "app/PageBar.h"

#include "app/MainFrame.h"
#include "base/Settings.h"
#include "pagekit/PageView.h"
#include "platform/Accessible.h"
#include "platform/WindowMessage.h"
#include "resources/BitmapIds.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>

namespace {
// Five buttons of 48 pixels fill the frame's width of 240.
constexpr int kButtonWidth = 48;
const QColor kStripColour(212, 208, 200);
const char* const kPageNames[kPageCount] = {"Home clock", "World city", "Converter",
                                            "Checklist and planner", "Trip expenses"};
} // namespace

// The owner is both the parent and the window that gets the click messages. The buttons are
// members as well as Qt children; they are destroyed before the QWidget base, which therefore does
// not delete them again.
CPageTabStrip::CPageTabStrip(QWidget* ownerWnd) : QWidget(ownerWnd), m_ownerWnd(ownerWnd) {
    for (CBmpButton& button : m_buttons) {
        button.setParent(this);
        button.hide(); // until created
    }
    accessible::setRole(this, QAccessible::PageTabList);
    setAccessibleName(QStringLiteral("Pages"));
}

bool CPageTabStrip::Create() {
    for (int i = 0; i < kPageCount; ++i) {
        // The page index is passed as the button's id, and event() reads the click's wParam as
        // that index. The bitmap ids must run on from PageHome in page order.
        m_buttons[i].CreateButton(this, kButtonWidth * i, 0, i, CBmpButton::Radio);
        m_buttons[i].LoadImages(bmp::PageHome + i, 0, 0);
        m_buttons[i].setAccessibleName(pageTitle(i));
        m_buttons[i].setToolTip(QStringLiteral("%1 (Alt+%2)\nCtrl+PgDown, Ctrl+PgUp: the next, "
                                               "the previous page")
                                    .arg(QLatin1String(kPageNames[i]))
                                    .arg(i + 1));
    }
    return true;
}

// Changes just the buttons and posts no message, so the caller has to switch the page itself. A
// negative currentButton means that no button is down yet.
void CPageTabStrip::Latch(int index) {
    if (index == currentButton)
        return;
    if (currentButton >= 0)
        m_buttons[currentButton].SetPressed(0);
    currentButton = index;
    m_buttons[index].SetPressed(1);
}

bool CPageTabStrip::event(QEvent* event) {
    if (const WindowMessage* msg = asMessage(event, wm::BmpButtonClick)) {
        const int index = static_cast<int>(msg->wParam);
        // A click on the page already shown is swallowed without a switch.
        if (index != currentButton && index >= 0 && index < kPageCount) {
            m_buttons[currentButton].SetPressed(0);
            currentButton = index;
            postMessage(m_ownerWnd, wm::BmpButtonClick, index, 0);
            // A tab chosen by the keyboard keeps the focus, for the next arrow key.
            if (!m_buttons[index].hasFocus())
                m_ownerWnd->setFocus();
        }
        return true;
    }
    return QWidget::event(event);
}

// Left and Right choose the page beside the focused tab, as in a tab bar, wrapping round.
void CPageTabStrip::keyPressEvent(QKeyEvent* event) {
    // Left adds one less than the page count, which is a step back without a negative remainder:
    // from tab 0, (0 + 4) % 5 gives tab 4.
    const int step = event->key() == Qt::Key_Left    ? kPageCount - 1
                     : event->key() == Qt::Key_Right ? 1
                                                     : 0;
    int focused = -1;
    for (int i = 0; i < kPageCount; ++i) {
        if (m_buttons[i].hasFocus())
            focused = i;
    }
    if (step == 0 || focused < 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    CBmpButton& next = m_buttons[(focused + step) % kPageCount];
    // The focus moves before the click, because event() looks at it to decide whether the tab
    // keeps it.
    next.setFocus(Qt::TabFocusReason);
    next.Click();
}

void CPageTabStrip::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->rect(), kStripColour);
}

CPageBar::CPageBar(CMainFrame* frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_strip(this) {
    // It holds the focus after a tap; Tab goes to the tabs themselves.
    setFocusPolicy(Qt::ClickFocus);
    accessible::setRole(this, QAccessible::ToolBar);
    setAccessibleName(QStringLiteral("Page bar"));
}

bool CPageBar::Create() {
    shellState().currentPage = 0;
    m_strip.currentButton = 0;
    m_strip.button(0)->SetPressed(1);
    // One pixel row is left free at the bottom for the border that paintEvent() draws.
    m_strip.setGeometry(0, 0, width(), kHeight - 1);
    // Page keys act as a tap on the page's button would, so the switch and the buttons'
    // states are the same as by pen.
    for (int i = 0; i < kPageCount; ++i) {
        // The digit keys have consecutive codes, so page 0 gets Alt+1 and page 4 gets Alt+5.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] { m_strip.button(i)->Click(); });
    }
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_PageDown, 1},
                                             {Qt::Key_PageUp, kPageCount - 1}};
    for (const auto& [keyCode, step] : steps) {
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | keyCode), this);
        connect(key, &QShortcut::activated, this, [this, step] {
            // The current button is read when the key is pressed, not when the shortcut is made.
            // Ctrl+PgDown on page 4 gives (4 + 1) % 5, page 0.
            m_strip.button((m_strip.currentButton + step) % kPageCount)->Click();
        });
    }
    return m_strip.Create();
}

bool CPageBar::event(QEvent* event) {
    if (const WindowMessage* msg = asMessage(event, wm::BmpButtonClick)) {
        const int index = static_cast<int>(msg->wParam);
        // Must be read before the switch, which can move the focus. The range test protects the
        // button lookup; SwitchToPage() checks the index for itself.
        const bool tabFocused =
            index >= 0 && index < kPageCount && m_strip.button(index)->hasFocus();
        m_frame->SwitchToPage(index);
        // The new page takes the focus as it becomes active; a keyboard user stays on the tabs.
        if (tabFocused)
            m_strip.button(index)->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::event(event);
}

// The bar's bottom border.
void CPageBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kStripColour);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}
