#pragma once

#include <QWidget>
#include <functional>

class CCommandBar;
class CPageBar;
class CPageView;
class CRoamDoc;

// The main window: command bar, page bar and the current page's view, 240 x 320 pixels.
class CMainFrame : public QWidget {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    // Builds the page bar and the command bar; false when either cannot be built.
    bool Create();
    void SwitchToPage(int buttonIndex);
    // Latches the page's button and switches to it at once (start-up, a second start).
    void ShowPage(int index);
    CPageView* GetActiveView() const { return m_activeView; }
    // The document every page is given when it is built.
    void setDocument(CRoamDoc* document) { m_document = document; }
    CPageBar* pageBar() const { return m_pageBar; }
    void RecalcLayout();
    void OrderTabChain();

    // Commands that no view handles go here (the application's commands).
    void setCommandFallback(std::function<void(int)> handler) { m_fallback = std::move(handler); }
    void OnCommand(int commandId);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Makes view the visible, active one.
    void SetActiveView(CPageView* view);
    // Where a page sits: below the command bar and the page bar.
    static QRect pageArea();

    CPageBar* m_pageBar;
    CCommandBar* m_commandBar;
    CPageView* m_activeView = nullptr;
    CRoamDoc* m_document = nullptr;
    int m_buttonIndex = 0;
    std::function<void(int)> m_fallback;
};
