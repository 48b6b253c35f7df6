#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

// "serve-rates FILE [--port N] [--bind ADDR]": nullopt when the arguments are no such
// command, else the exit code. The server is a module loaded only here, so that its code
// costs every other start nothing; a missing module is one line on err and
// exit 1.
std::optional<int> runRateServerCommand(const QStringList& arguments, QTextStream& out,
                                        QTextStream& err);

// What the module exports under kServeRatesEntry: the whole command (arguments[0] is
// "serve-rates"), 2 after one line on err for bad arguments; runs the event loop until the
// program is ended.
using ServeRatesEntry = int (*)(const QStringList& arguments, QTextStream& out, QTextStream& err);
inline constexpr char kServeRatesEntry[] = "roamwise_serve_rates";
