#include "app/MainFrame.h"
#include "app/PageFactory.h"

#include "app/PageBar.h"
#include "base/Settings.h"
#include "pagekit/CommandBar.h"
#include "pagekit/PageView.h"
#include "platform/CommandAction.h"
#include "platform/UiService.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"
#include "resources/MenuIds.h"
#include "resources/Menus.h"

#include <QEvent>
#include <QShortcut>

CMainFrame::CMainFrame(QWidget* parent)
    : QWidget(parent), m_pageBar(new CPageBar(this, this)), m_commandBar(new CCommandBar(this)) {
    shellState().currentPage = 0;
    std::fill(std::begin(shellWidgets().pageViews), std::end(shellWidgets().pageViews), nullptr);
    setWindowTitle(QStringLiteral("Roamwise"));
    setFixedSize(kWidth, kHeight);
}

CMainFrame::~CMainFrame() {
    // The views are children and go with the frame; the slots must not outlive them.
    std::fill(std::begin(shellWidgets().pageViews), std::end(shellWidgets().pageViews), nullptr);
    UiService::setModalEndedListener(nullptr);
}

bool CMainFrame::Create() {
    m_commandBar->setGeometry(0, 0, kWidth, CCommandBar::kHeight);
    m_pageBar->setGeometry(0, CCommandBar::kHeight, kWidth, CPageBar::kHeight);
    if (!m_pageBar->Create())
        return false;

    shellWidgets().commandBar = m_commandBar;
    if (!m_commandBar->InsertMenuBar(menu::Main) || !m_commandBar->AddAdornments())
        return false;
    // Queued, as the handheld's command messages were: a command may rebuild the bar, which
    // must not delete the menu or button while it is still delivering the command.
    connect(m_commandBar, &CCommandBar::command, this, &CMainFrame::OnCommand,
            Qt::QueuedConnection);
    connect(m_commandBar, &CCommandBar::comboSelectionChanged, this, [this](int id, int index) {
        if (m_activeView)
            m_activeView->OnComboSelChange(id, index);
    });
    for (const Accelerator& accelerator : accelerators(menu::Main)) {
        auto* shortcut = new QShortcut(QKeySequence(accelerator.keys), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, id = accelerator.command] { OnCommand(id); });
    }
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { OnCommand(cmd::Help); });
    UiService::setModalEndedListener([this] {
        if (m_activeView)
            m_activeView->OnActivateView();
    });
    return true;
}

void CMainFrame::OnCommand(int commandId) {
    if (m_activeView && m_activeView->OnCommand(commandId))
        return;
    if (m_fallback)
        m_fallback(commandId);
}

void CMainFrame::SwitchToPage(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= kPageCount)
        return;
    CPageView* oldView = m_activeView;
    const int oldPage = shellState().currentPage;
    m_buttonIndex = buttonIndex;
    shellState().currentPage = buttonIndex;
    BuildPageCommandBar(buttonIndex);
    CPageView* newView = shellWidgets().pageViews[buttonIndex];
    if (!newView) {
        newView = CreatePageView(buttonIndex);
        if (!newView) {
            // A page that cannot be made leaves the old one shown, with its bar and button.
            m_buttonIndex = shellState().currentPage = oldPage;
            BuildPageCommandBar(oldPage);
            m_pageBar->strip()->Latch(oldPage);
            return;
        }
        shellWidgets().pageViews[buttonIndex] = newView;
        newView->document = m_document;
        newView->controlId = buttonIndex;
        newView->setParent(this);
        newView->hide();
        // In its place before it first draws: it draws once, at its own size, not at a new
        // widget's 640 x 480.
        newView->setGeometry(pageArea());
        newView->OnInitialUpdate();
    }
    if (oldView && oldView != newView) {
        oldView->controlId = 0;
        oldView->hide();
    }
    newView->controlId = ctl::FirstPane;
    SetActiveView(newView);
}

void CMainFrame::ShowPage(int index) {
    if (index < 0 || index >= kPageCount)
        return;
    m_pageBar->strip()->Latch(index);
    if (!m_activeView || index != shellState().currentPage ||
        m_activeView != shellWidgets().pageViews[index])
        SwitchToPage(index);
}

void CMainFrame::SetActiveView(CPageView* view) {
    m_activeView = view;
    RecalcLayout();
    view->show();
    view->OnActivateView();
    OrderTabChain();
}

// Tab in reading order: the command bar, the page tabs, then the page's own controls in the
// order the page made them. The bar is made anew for every page, which would put it last.
void CMainFrame::OrderTabChain() {
    QList<QWidget*> chain;
    const auto add = [&chain](QWidget* widget) {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.append(widget);
    };
    if (shellWidgets().commandBar) {
        for (QWidget* item :
             shellWidgets().commandBar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            add(item);
    }
    for (int i = 0; i < kPageCount; ++i)
        add(m_pageBar->strip()->button(i));
    if (m_activeView) {
        for (QWidget* next = m_activeView->nextInFocusChain(); next != m_activeView;
             next = next->nextInFocusChain()) {
            if (m_activeView->isAncestorOf(next))
                add(next);
        }
    }
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

QRect CMainFrame::pageArea() {
    return QRect(0, CCommandBar::kHeight + CPageBar::kHeight, kWidth,
                 kHeight - CCommandBar::kHeight - CPageBar::kHeight);
}

void CMainFrame::RecalcLayout() {
    if (m_activeView)
        m_activeView->setGeometry(pageArea());
}

void CMainFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_activeView)
        m_activeView->OnActivateView();
    QWidget::changeEvent(event);
}
