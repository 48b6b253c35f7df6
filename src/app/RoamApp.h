#pragma once

#include "app/CommandLine.h"
#include "base/TravelUtil.h"

#include <QObject>
#include <QStringList>
#include <memory>

class AlarmNotice;
class CMainFrame;
class CRoamDoc;
class PropertyPage;

// The application: start-up, the Tools commands, and the save of the settings at the end.
class CRoamApp : public QObject {
    Q_OBJECT
public:
    CRoamApp();
    ~CRoamApp() override;

    // Loads the settings, seeds the store and builds the document, the frame and the one page
    // it shows: the one the command line asks for (see ShowRequestedPage), else the one the
    // user left. False when the frame or that page cannot be built (the program then ends
    // without showing anything).
    bool InitInstance(const CommandLine& line = {});
    // Saves the settings; returns the process exit code (1 instead of 0 when the save failed).
    int ExitInstance(int exitCode);

    void OnCommand(int commandId);
    // Arguments of a later start of the program on the same data root.
    void OnSecondStart(const QStringList& arguments);
    // The page a command line asks for: --page N, or page 0 for a start at an alarm,
    // which rings there.
    void ShowRequestedPage(const CommandLine& line);

    CMainFrame* frame() const { return m_frame.get(); }

    static constexpr int kExitCode = 18;

private:
    // The page of --page N, 0 for a start at an alarm, -1 when the line asks for none.
    static int RequestedPage(const CommandLine& line);

    CTravelUtil m_util;
    std::unique_ptr<CRoamDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<AlarmNotice> m_alarmNotice;
};

// The pages of the main settings sheet, in their order; the sheet owns them.
QList<PropertyPage*> CreateMainSettingsPages();
