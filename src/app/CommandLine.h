#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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
    // The program's arguments as text; nullopt, with problem set, when one is not UTF-8: a
    // byte replaced on the way would make two different names one.
    static std::optional<QStringList> decode(int argc, const char* const* argv, QString& problem);
};
