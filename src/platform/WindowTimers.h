#pragma once

#include <QHash>

class QObject;
class QTimerEvent;

// The program's timer ids; an id is its window's own, so windows may share a number.
namespace timer {
constexpr int HomeClock = 1;    // home clock page: the clock's second
constexpr int AlarmSound = 2;   // home clock page: the ringing alarm's sound again
constexpr int AlarmBlink = 3;   // home clock page: the ringing alarm's blink
constexpr int CityBlink = 6;    // world city page: the blinking city on the map
constexpr int ExpenseHold = 51; // expense list: a tap held long enough for the menu
constexpr int TreeHold = 55;    // planner tree: a tap held long enough for the menu
} // namespace timer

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
