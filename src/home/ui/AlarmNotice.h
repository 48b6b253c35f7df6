#pragma once

#include "platform/DesktopNotice.h"

#include <QObject>

class QWidget;

// A ringing alarm, whichever page the window shows and whether or not it is the active
// window, is also a desktop notification with the alarm's time and a Stop button that
// silences it as a tap does, and asks the window manager for the user's eye.
class AlarmNotice : public QObject {
    Q_OBJECT
public:
    explicit AlarmNotice(QWidget* window);

private:
    void show(int alarm);

    QWidget* m_window;
    DesktopNotice m_notice;
};
