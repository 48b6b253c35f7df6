#include "app/RoamApp.h"

#include "app/AboutDialog.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/RoamDoc.h"
#include "base/Settings.h"
#include "expenses/ui/ExpenseSheet.h"
#include "home/AlarmClock.h"
#include "home/ui/AlarmNotice.h"
#include "pagekit/SettingsSheet.h"
#include "platform/Accessible.h"
#include "platform/HelpLauncher.h"
#include "platform/TimedStart.h"
#include "resources/Commands.h"
#include "seeding/Seeding.h"

#include <QCoreApplication>

CRoamApp::CRoamApp() = default;

CRoamApp::~CRoamApp() = default;

bool CRoamApp::InitInstance(const CommandLine& line) {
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
    m_frame->setDocument(m_document.get());
    m_frame->setCommandFallback([this](int id) { OnCommand(id); });

    // What every page relies on, whichever is shown first: the store seeded, the currency
    // table read, then the settings again, since the favourite currencies are kept only when
    // the table knows them (and the frame took lastPage back to 0).
    RunRecordStartup();
    m_util.DeviceTimeZone();
    CTravelUtil().Load();
    alarmClock().start();
    m_alarmNotice = std::make_unique<AlarmNotice>(m_frame.get());

    // Only the page shown is built; the others are built when they are first shown.
    const int requested = RequestedPage(line);
    m_frame->ShowPage(requested >= 0 ? requested : shellState().currentPage);
    if (!m_frame->GetActiveView()) {
        m_frame.reset();
        return false;
    }
    m_frame->show();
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

int CRoamApp::RequestedPage(const CommandLine& line) {
    if (line.page >= 0)
        return line.page;
    return line.timedStart ? 0 : -1;
}

void CRoamApp::ShowRequestedPage(const CommandLine& line) {
    if (m_frame && RequestedPage(line) >= 0)
        m_frame->ShowPage(RequestedPage(line));
}
