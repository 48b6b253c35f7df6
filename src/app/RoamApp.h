#pragma once

#include "base/TravelUtil.h"

#include <QObject>
#include <QStringList>
#include <memory>

class CMainFrame;
struct CommandLine;
class CRoamDoc;
class PropertyPage;

// The application: start-up, the Tools commands, and the save of the settings at the end.
class CRoamApp : public QObject {
    Q_OBJECT
public:
    CRoamApp();
    ~CRoamApp() override;

    // Loads the settings and builds the document, the frame and page 0; false when the
    // frame cannot be built (the program then ends without showing anything).
    bool InitInstance();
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
    CTravelUtil m_util;
    std::unique_ptr<CRoamDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
};

// The pages of the main settings sheet, in their order; the sheet owns them.
QList<PropertyPage*> CreateMainSettingsPages();
