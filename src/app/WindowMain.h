#pragma once

#include <QStringList>

// The start that shows the window: the program's whole window part (Qt Gui and Widgets come
// with it) is a module that main() loads only for such a start, so that a terminal command
// loads none of it. arguments are the decoded command line, argv[0] included; returns the
// exit code.
using WindowEntry = int (*)(int& argc, char** argv, const QStringList& arguments);
inline constexpr char kWindowEntry[] = "roamwise_window";
