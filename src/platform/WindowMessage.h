#pragma once

#include <QEvent>
#include <QtGlobal>

class QObject;

// Window messages travel as posted events whose type is the message number.
namespace wm {
constexpr int User = 0x400;
constexpr int BmpButtonClick = User + 5000; // 6024, wParam = button index
constexpr int NoteDone = 1524;              // wParam 1 = store the text, 2 = nothing to store
// A message goes to one kind of window, so two windows' messages may share a number.
constexpr int TreeReload = 1035;    // to the planner page: a plan was saved, read the tree again
constexpr int ExpenseStored = 1035; // to the expense list: the entry dialog stored an expense
} // namespace wm

class WindowMessage : public QEvent {
public:
    WindowMessage(int message, qintptr w, qintptr l)
        : QEvent(static_cast<QEvent::Type>(message)), wParam(w), lParam(l) {}

    int message() const { return static_cast<int>(type()); }

    const qintptr wParam;
    const qintptr lParam;
};

// Queues the message for target; it arrives after the current handler has returned.
void postMessage(QObject* target, int message, qintptr wParam = 0, qintptr lParam = 0);
// The message carried by event, or nullptr when it is not that message.
const WindowMessage* asMessage(const QEvent* event, int message);
