#pragma once

#include <QHash>

class QObject;
class QTimerEvent;

// Window timers by the program's own ids. A window owns one of these; starting an id that
// runs already restarts it with the new interval, as SetTimer did.
class WindowTimers {
public:
    explicit WindowTimers(QObject* owner) : m_owner(owner) {}
    ~WindowTimers();

    void start(int id, int intervalMs);
    void kill(int id);
    bool isRunning(int id) const { return m_qtIds.contains(id); }
    // The program's id of a timer event of the owner, or 0 when it is not one of ours.
    int idOf(const QTimerEvent* event) const;

private:
    QObject* m_owner;
    QHash<int, int> m_qtIds; // program id -> Qt timer id
};
