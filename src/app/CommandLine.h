#pragma once

#include <QString>
#include <QStringList>

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { Run, Help, Version, Terminal, Error };

    Action action = Action::Run;
    QString message; // the help text, or what was wrong
    QString home;
    int scale = 0;           // 0: chosen from the screen
    int page = -1;           // -1: the page the user left
    bool timedStart = false; // started by the system at an alarm
    QString screenshot;
    QStringList terminalArguments; // "clocks ..." or "city ..."

    // arguments[0] is the program's name.
    static CommandLine parse(const QStringList& arguments);
};
