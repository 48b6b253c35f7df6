#pragma once

#include <QList>
#include <QStringList>
#include <QTextStream>
#include <optional>

// "convert [--category NAME] FROM TO [KEY ...]" from the terminal: the keys go through the
// converter's calculator and one line tells the display, its conversion and the memory.
// arguments exclude the program name. Returns nullopt when the arguments are no such
// command, else the exit code: 0, or 2 after a message on err.
std::optional<int> runConvertCommand(const QStringList& arguments, QTextStream& out,
                                     QTextStream& err);

// The convert command's lines of --help: its category names and key names.
QString ConvertCommandHelp();

// The keypad keys a word of the command line stands for: a key name ("+", "1/x", "M+",
// "back", ...) or a number typed digit by digit ("12.5"; "-12.5" ends with +/-). False for
// a word that is neither.
bool KeysOfWord(const QString& word, QList<int>& keys);

// The keys that type a number such as "12.5" or "-12.5" (+/- last); false for other text.
bool NumberKeys(const QString& number, QList<int>& keys);

// A unit of category by name (or a currency by code); -1 when the category has no such unit.
int FindUnitByName(int category, const QString& name);
