#include "app/RoamApp.h"
#include "app/PageFactory.h"

#include "app/AboutDialog.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/RoamDoc.h"
#include "base/Settings.h"
#include "expenses/ui/ExpenseSheet.h"
#include "pagekit/PageView.h"
#include "pagekit/SettingsSheet.h"
#include "platform/Accessible.h"
#include "platform/HelpLauncher.h"
#include "platform/TimedStart.h"
#include "resources/Commands.h"
#include "resources/ControlIds.h"

#include <QCoreApplication>

CRoamApp::CRoamApp() = default;

CRoamApp::~CRoamApp() = default;

bool CRoamApp::InitInstance() {
    CTravelUtil::UseProgramRegistry();
    m_util.Load();

    m_document = std::make_unique<CRoamDoc>();
    // The window scale is set by now (the command line's --scale or the screen's size), and
    // no widget has been asked for its interface yet.
    accessible::reportScreenPixels();
    m_frame = std::make_unique<CMainFrame>();
    if (!m_frame->Create()) {
        m_frame.reset();
        return false;
    }
    m_frame->setCommandFallback([this](int id) { OnCommand(id); });

    CPageView* home = CreatePageView(0);
    home->document = m_document.get();
    home->setParent(m_frame.get());
    home->controlId = ctl::FirstPane;
    home->OnInitialUpdate();
    m_frame->SetActiveView(home);
    m_frame->show();
    // Start where the user left: page 0's start-up loaded lastPage into currentPage.
    m_frame->ShowPage(shellState().currentPage);
    return true;
}

int CRoamApp::ExitInstance(int exitCode) {
    // A run whose last save failed does not end as a success.
    const bool saved = CTravelUtil().Save();
    TimedStart::instance().finish(5000); // an alarm set just before the end still gets made
    return saved || exitCode != 0 ? exitCode : 1;
}

void CRoamApp::OnCommand(int commandId) {
    switch (commandId) {
    case cmd::MainSettings:
        RunSettingsSheet(nullptr, CreateMainSettingsPages(), true);
        break;
    case cmd::ExpenseSettings:
        RunExpenseSheet(nullptr, true);
        break;
    case cmd::About:
        CAboutDlg().doModal();
        break;
    case cmd::Exit:
        QCoreApplication::exit(kExitCode);
        break;
    case cmd::Help:
        HelpLauncher::open();
        break;
    case cmd::FileNew:
        m_document->OnNewDocument();
        break;
    default:
        break; // commands without a handler do nothing, as disabled entries would
    }
}

void CRoamApp::OnSecondStart(const QStringList& arguments) {
    if (!m_frame)
        return;
    m_frame->show();
    m_frame->raise();
    m_frame->activateWindow();
    ShowRequestedPage(CommandLine::parse(arguments));
}

void CRoamApp::ShowRequestedPage(const CommandLine& line) {
    if (!m_frame)
        return;
    if (line.page >= 0)
        m_frame->ShowPage(line.page);
    else if (line.timedStart)
        m_frame->ShowPage(0);
}
