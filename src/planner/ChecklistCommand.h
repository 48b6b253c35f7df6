#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// "checklist [--folder NAME]" from the terminal: the planner tree as indented text.
// arguments exclude the program name. nullopt when they are no such command, else the exit
// code: 0, or 2 after one line on err.
std::optional<int> runChecklistCommand(const QStringList& arguments, QTextStream& out,
                                       QTextStream& err);
