/*
 * Maps the program's timer ids to the Qt timers of one owner object, which must still exist when
 * the destructor kills those left running.
 */
#include "platform/WindowTimers.h"

#include <QObject>
#include <QTimerEvent>

WindowTimers::~WindowTimers() {
    for (int qtId : std::as_const(m_qtIds))
        m_owner->killTimer(qtId);
}

void WindowTimers::start(int id, int intervalMs) {
    // Otherwise the old Qt timer would keep firing with no entry left to kill it by.
    kill(id);
    const int qtId = m_owner->startTimer(intervalMs);
    if (qtId != 0)
        m_qtIds.insert(id, qtId);
}

void WindowTimers::kill(int id) {
    const auto it = m_qtIds.find(id);
    if (it == m_qtIds.end())
        return;
    m_owner->killTimer(it.value());
    m_qtIds.erase(it);
}

int WindowTimers::idOf(const QTimerEvent* event) const {
    for (auto it = m_qtIds.constBegin(); it != m_qtIds.constEnd(); ++it) {
        if (it.value() == event->timerId())
            return it.key();
    }
    return 0;
}
