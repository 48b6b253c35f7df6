#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// One desktop notification at a time (freedesktop Notifications on the session bus) with
// one action button. Without a session bus or a notification service nothing is shown and
// nothing is said: the caller goes on as it does without one.
class DesktopNotice : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotice(QObject* parent = nullptr);
    // A notice outlives no program: its button would do nothing.
    ~DesktopNotice() override;

    // Shows the notice in place of the one shown before; the button reads actionText and is
    // reported as actionKey.
    void post(const QString& summary, const QString& body, const QString& actionKey,
              const QString& actionText);
    // Takes the notice away, also one whose post has not been answered yet.
    void withdraw();

    // Asks the window manager to draw the eye to window's top-level window until it is
    // active. A test may take the requests instead (nullptr restores the window manager).
    static void requestAttention(QWidget* window);
    static void setAttentionRequester(std::function<void(QWidget*)> requester);

signals:
    // The user pressed the notice's button.
    void actionInvoked(const QString& key);

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    void listen();

    uint m_id = 0;     // the service's number of the notice shown, 0 for none
    int m_posting = 0; // posts not answered yet
    bool m_closeOnAnswer = false;
    bool m_listening = false;
};
