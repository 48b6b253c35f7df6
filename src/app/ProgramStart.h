#pragma once

#include <QString>
#include <cstdio>

// What the terminal commands and the window start alike with.

// text on stream, ended by a line break.
void print(FILE* stream, const QString& text);
// Makes the data root of --home (or the default) the program's, with its registry; false
// after telling why on standard error.
bool openDataRoot(const QString& home);
