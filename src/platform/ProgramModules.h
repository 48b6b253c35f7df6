#pragma once

#include <QString>

// The program's own modules, loaded when the part of it they hold is first used, so that a
// start that never needs them loads none of their libraries: beside the program in a build
// folder, in the program's private library folder once installed (found relative to the
// program's folder, so that a moved installation still finds them).
namespace modules {

// The module's path; empty, with the places looked at in where, when it is in none of them.
QString find(const char* fileName, QString& where);

// The entry point a module exports under name; null with the reason in why. The module stays
// loaded for the rest of the run.
void* entry(const char* fileName, const char* name, QString& why);

} // namespace modules
