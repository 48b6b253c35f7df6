#include "app/CommandLine.h"
#include "app/ProgramStart.h"
#include "app/StoreMessages.h"
#include "app/WindowMain.h"
#include "base/TravelUtil.h"
#include "converter/ConvertCommand.h"
#include "converter/RateServerModule.h"
#include "expenses/ExpenseCommands.h"
#include "planner/ChecklistCommand.h"
#include "platform/DataRoot.h"
#include "platform/ProgramModules.h"
#include "platform/RuntimeDirNotice.h"
#include "seeding/Seeding.h"
#include "world/TerminalCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>

namespace {

// The terminal commands that work on the data root, each family answering nothing for a
// command that is not its own.
using TerminalRunner = std::optional<int> (*)(const QStringList&, QTextStream&, QTextStream&);
constexpr TerminalRunner kTerminalRunners[] = {runTerminalCommand, runConvertCommand,
                                               runChecklistCommand, runExpenseCommand};

} // namespace

int main(int argc, char** argv) {
    showStoreReports();
    QString problem;
    const std::optional<QStringList> decoded = CommandLine::decode(argc, argv, problem);
    if (!decoded) {
        print(stderr, QStringLiteral("roamwise: ") + problem);
        return 2;
    }
    const QStringList arguments = *decoded;
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
        print(stdout, line.message);
        return 0;
    case CommandLine::Action::Error:
        print(stderr, QStringLiteral("roamwise: ") + line.message);
        return 2;
    case CommandLine::Action::Terminal: {
        quietMissingRuntimeDirNotice();
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (const std::optional<int> served =
                runRateServerCommand(line.terminalArguments, out, err))
            return *served;
        if (!openDataRoot(line.home))
            return 1;
        // The city command shows the currency rates. A data folder that cannot be written
        // (shared read-only, say) is only read: seeding it would fail change by change.
        if (QFileInfo(DataRoot::path()).isWritable())
            RunRecordStartup();
        else
            LoadCurrencyTable();
        // After the table: the favourite currencies are kept only when it knows them.
        CTravelUtil().Load();
        for (const TerminalRunner run : kTerminalRunners) {
            if (const std::optional<int> code = run(line.terminalArguments, out, err))
                return *code;
        }
        return 2;
    }
    case CommandLine::Action::Run:
        break;
    }

    QString why;
    const auto window =
        reinterpret_cast<WindowEntry>(modules::entry(ROAMWISE_WINDOW_MODULE, kWindowEntry, why));
    if (!window) {
        print(stderr, QStringLiteral("roamwise: the window cannot be shown: ") + why);
        return 1;
    }
    return window(argc, argv, arguments);
}
