#pragma once

#include <QStringList>

class QObject;

// The handheld shell's input panel and title-bar done button. A desktop has neither, so
// the calls change nothing on screen; they are recorded so that tests can see them.
class ShellService {
public:
    static void sipPreference(QObject* window, bool raise);
    static void doneButton(QObject* window, bool show);

    static const QStringList& calls();
    static void clearCalls();
};
