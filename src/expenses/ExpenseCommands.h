#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// The expense commands of the terminal, on the store and settings of the current data
// root: trips, add-trip, expenses, add-expense, summary, export. arguments exclude the
// program name. nullopt when the arguments are no such command, else the exit code: 0, or
// 2 after one line on err (and nothing written).
std::optional<int> runExpenseCommand(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err);
// The names of the commands runExpenseCommand knows.
const QStringList& ExpenseCommandNames();
// What the program's help lists for them.
QString ExpenseCommandsHelp();
