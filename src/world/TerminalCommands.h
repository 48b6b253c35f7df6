#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// "clocks [--rules today|table] [--at "YYYY-MM-DD HH:MM"] [CITY ...]" and "city CITY" from
// the terminal, their options read by CommandOptions.
// arguments exclude the program name. Returns nullopt when the arguments are no such
// command, else the exit code: 0, or 2 after a message on err.
std::optional<int> runTerminalCommand(const QStringList& arguments, QTextStream& out,
                                      QTextStream& err);
