/*
 * Turns the raw arguments into a CommandLine that says what to do, and holds the help text.
 * decode() makes text of the bytes; parse() then reads the program's options up to the first
 * terminal command and leaves the rest to that command. One option table feeds both the parser and
 * the help, so the two agree on names. Nothing is carried out or printed here: help, version and
 * error texts travel in the message field, with the action telling the caller which it is.
 */
#include "app/CommandLine.h"

#include "app/Version.h"
#include "base/Settings.h"
#include "converter/ConvertCommand.h"
#include "expenses/ExpenseCommands.h"
#include "platform/CommandOptions.h"
#include "platform/DeviceZone.h"
#include "platform/TimedStart.h"
#include "resources/Strings.h"

#include <QStringDecoder>

namespace {

// These words do two jobs in parse(): the first one met ends the program's own options, and as
// first positional argument it selects the Terminal action.
const QStringList kTerminalCommands =
    QStringList{QStringLiteral("clocks"), QStringLiteral("city"), QStringLiteral("convert"),
                QStringLiteral("checklist"), QStringLiteral("serve-rates")} +
    ExpenseCommandNames();
constexpr int kMaxScale = ROAMWISE_LARGEST_SCALE; // the artwork is built for each

// A new row is accepted by the parser and listed in the help at once, but has no effect until
// parse() reads its value. The alias is handed to the parser for flags alone, so one on an option
// with a value would be shown but not understood.
struct ProgramOption {
    const char* name;
    const char* alias;
    const char* valueName; // empty for a flag
    const char* description;
};

const ProgramOption kProgramOptions[] = {
    {"--help", "-h", "", "Show this help and exit."},
    {"--version", "", "", "Show the version and exit."},
    {"--home", "", "DIR",
     "Keep all data in DIR (also ROAMWISE_HOME); otherwise in\n$XDG_DATA_HOME/roamwise, "
     "by default ~/.local/share/roamwise."},
    {"--scale", "", "N", "Enlarge the window N times (1 to 8)."},
    {"--page", "", "N",
     "Show page N after start-up: 0 home clock, 1 world city,\n2 converter, 3 checklist and "
     "planner, 4 expenses."},
    {"--screenshot", "", "FILE",
     "Start, render the window to the PNG FILE, save the\nsettings and exit."},
};

const char* const kDescription =
    "Roamwise, a travel companion: world clocks with alarms, a world city atlas, a unit and "
    "currency converter, a checklist and planner, and trip expenses.\n\n"
    "Terminal commands (on the data folder; columns separated by tabs):\n"
    "  clocks [--rules today|table] [--at \"YYYY-MM-DD HH:MM\"] [CITY ...]\n"
    "      local times of the cities, else of the five clock cities: city number, name,\n"
    "      time, days from here, 1 in daylight time (else 0), UTC offset, date\n"
    "  city CITY                                    what the atlas knows of a city, one\n"
    "      fact a line: name, country, dialling codes, currency, date, position, airport,\n"
    "      voltage, plugs\n"
    "  convert [--category NAME] FROM TO [KEY ...]  keys through the converter's calculator:\n"
    "      the number, its value in TO, the memory\n";
const char* const kMoreCommands =
    "  checklist [--folder NAME]                    plans and checklists as indented text\n"
    "  serve-rates FILE [--port N] [--bind ADDR]    serve FILE's rates to the rate download\n"
    "                                               (port 8080 on 127.0.0.1 unless given;\n"
    "                                               prints what to type under Rate server)\n"
    "      then a line per request: time, client, method, path, status, bytes\n";

// How every command line is read, the program's options and each command's alike.
const char* const kOptionRules =
    "  Options take their value as --opt VALUE or --opt=VALUE (a value that begins with\n"
    "  \"-\" only as --opt=VALUE), stand anywhere among a command's arguments and are given\n"
    "  once each. An argument that begins with \"-\" is an option, except \"-\" and negative\n"
    "  numbers such as -12.5; after \"--\" every argument is a name or value.\n"
    "  roamwise COMMAND ... --help shows this help too.\n\n"
    "Exit status: 0 done; 1 not done (a data folder, file, port or display that cannot be\n"
    "used, told on standard error); 2 a mistake in the command line (one line on standard\n"
    "error); 128+N ended by signal N (a window saves the settings first).";

QString helpText() {
    QString text = QStringLiteral("Usage: roamwise [options]\n"
                                  "       roamwise [options] COMMAND [ARGUMENT ...]\n") +
                   QLatin1String(kDescription) + ConvertCommandHelp() +
                   QLatin1String(kMoreCommands) + ExpenseCommandsHelp() + QLatin1Char('\n') +
                   QLatin1String(kOptionRules) + QStringLiteral("\n\nOptions:\n");
    // The left part is padded to 22 characters and a space follows, so descriptions start at
    // column 23, and their further lines are indented by 23 spaces. The longest left part, "
    // --screenshot <FILE>", takes 21. A longer one is not cut but pushes its description to the
    // right.
    constexpr qsizetype kColumn = 23;
    for (const ProgramOption& option : kProgramOptions) {
        QString left = QStringLiteral("  ");
        if (*option.alias)
            left += QLatin1String(option.alias) + QStringLiteral(", ");
        left += QLatin1String(option.name);
        if (*option.valueName)
            left += QStringLiteral(" <%1>").arg(QLatin1String(option.valueName));
        const QString indent(kColumn, QLatin1Char(' '));
        text += left.leftJustified(kColumn - 1) + QLatin1Char(' ') +
                QString::fromLatin1(option.description)
                    .replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) +
                QLatin1Char('\n');
    }
    return text;
}

// "--help" among a command's options, before a "--" that would make it a name.
bool asksForHelp(const QStringList& commandArguments) {
    // The caller leaves out the command's name. In "city -- --help" the loop stops at "--", so
    // "--help" stays a name to look up.
    for (const QString& argument : commandArguments) {
        if (argument == u"--")
            return false;
        if (argument == u"--help" || argument == u"-h")
            return true;
    }
    return false;
}

// Both bounds are included. On failure value is left alone, so the default in CommandLine stands;
// toInt also refuses empty text, trailing characters and numbers too large for an int.
bool readInt(const QString& text, int low, int high, int& value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

} // namespace

// The order of the checks decides which answer wins: a parsing mistake first, then help, version,
// the data folder, scale and page. So "--scale 99 --help" shows the help, because the range is
// checked later, while an unknown option before a command is an error even beside "--help".
CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    CommandOptions options;
    for (const ProgramOption& option : kProgramOptions) {
        if (*option.valueName)
            options.addValue(QLatin1String(option.name), QLatin1String(option.valueName));
        else
            options.addFlag(QLatin1String(option.name), QLatin1String(option.alias));
    }
    // A terminal command's own options follow it and are its business.
    options.endAtFirst(kTerminalCommands);
    if (!options.parse(arguments.mid(1))) {
        line.action = Action::Error;
        line.message = options.problem();
        return line;
    }
    const QStringList positional = options.arguments();
    const bool terminal = !positional.isEmpty() && kTerminalCommands.contains(positional.first());
    // Help is looked for in two places, since the parser stopped at the command: "--help city"
    // sets the program's flag, "city --help" is found among the command's arguments.
    if (options.isSet(QStringLiteral("--help")) || (terminal && asksForHelp(positional.mid(1)))) {
        line.action = Action::Help;
        line.message = helpText();
        return line;
    }
    if (options.isSet(QStringLiteral("--version"))) {
        line.action = Action::Version;
        line.message = QString::fromLatin1(kVersionLine) + u'\n' +
                       loadString(strid::ZoneDataVersion).arg(DeviceZone::databaseVersion());
        return line;
    }
    // The optional keeps "not given" apart from "given but empty". When --home is given the
    // environment variable is not looked at, so an empty ROAMWISE_HOME does no harm beside it.
    const std::optional<QString> home = options.value(QStringLiteral("--home"));
    line.home = home.value_or(QString());
    // An empty folder name would silently mean the user's real data folder.
    if ((home && line.home.isEmpty()) || (!home && qEnvironmentVariableIsSet("ROAMWISE_HOME") &&
                                          qEnvironmentVariableIsEmpty("ROAMWISE_HOME"))) {
        line.action = Action::Error;
        line.message = home
                           ? QStringLiteral("--home needs a folder, not an empty name; see --help.")
                           : QStringLiteral("ROAMWISE_HOME is set but empty; name a folder or "
                                            "unset it.");
        return line;
    }
    // Without the option this is empty, the same as for an empty file name.
    line.screenshot = options.value(QStringLiteral("--screenshot")).value_or(QString());
    const std::optional<QString> scale = options.value(QStringLiteral("--scale"));
    if (scale && !readInt(*scale, 1, kMaxScale, line.scale)) {
        line.action = Action::Error;
        line.message = QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\".")
                           .arg(kMaxScale)
                           .arg(*scale);
        return line;
    }
    const std::optional<QString> page = options.value(QStringLiteral("--page"));
    if (page && !readInt(*page, 0, kPageCount - 1, line.page)) {
        line.action = Action::Error;
        line.message =
            QStringLiteral("--page takes a page number from 0 to 4, not \"%1\".").arg(*page);
        return line;
    }

    // Comes after the option checks, so a bad --scale before a command is still an error, and home
    // is already set for the command. The command's name stays first in terminalArguments.
    if (terminal) {
        line.action = Action::Terminal;
        line.terminalArguments = positional;
        return line;
    }
    // With no positional arguments the loop is skipped and the action stays Run. Otherwise each
    // must be the timed start word, in upper or lower case; repeating it changes nothing.
    for (const QString& argument : positional) {
        line.timedStart = true;
        if (argument.compare(TimedStart::kStartArgument, Qt::CaseInsensitive) != 0) {
            line.action = Action::Error;
            line.message = QStringLiteral("Unexpected argument \"%1\"; see --help.").arg(argument);
            return line;
        }
    }
    return line;
}

std::optional<QStringList> CommandLine::decode(int argc, const char* const* argv,
                                               QString& problem) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Stateless makes a sequence cut off at the end of an argument an error, instead of being
        // kept back for more input.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // Decoding happens on the conversion to QString, so the text must be stored as one before
        // hasError() can tell anything.
        const QString text = utf8(QByteArrayView(argv[i]));
        if (utf8.hasError()) {
            // The count includes the program's name as 0, so argument 1 is the first one the user
            // typed.
            problem = QStringLiteral("argument %1 is not valid UTF-8; see --help.").arg(i);
            return std::nullopt;
        }
        arguments << text;
    }
    return arguments;
}
