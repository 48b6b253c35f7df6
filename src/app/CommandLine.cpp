#include "app/CommandLine.h"

#include "app/Version.h"
#include "base/Settings.h"
#include "expenses/ExpenseCommands.h"
#include "platform/TimedStart.h"

#include <QCommandLineParser>
#include <QStringDecoder>

namespace {

const QStringList kTerminalCommands =
    QStringList{QStringLiteral("clocks"), QStringLiteral("city"), QStringLiteral("convert"),
                QStringLiteral("checklist"), QStringLiteral("serve-rates")} +
    ExpenseCommandNames();
constexpr int kMaxScale = 8;

bool readInt(const QString& text, int low, int high, int& value) {
    bool ok = false;
    const int parsed = text.toInt(&ok);
    if (!ok || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// The parser names unknown options without their dashes; the user typed them with.
QString parseError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText() + QStringLiteral(" See --help.");
    QStringList typed;
    for (const QString& name : unknown)
        typed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return QStringLiteral("Unknown option %1; see --help.").arg(typed.join(QStringLiteral(", ")));
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine line;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Roamwise, a travel companion: world clocks with alarms, a world city atlas, a unit and "
        "currency converter, a checklist and planner, and trip expenses.\n\n"
        "Terminal commands:\n"
        "  clocks [--rules today|table] [--at \"YYYY-MM-DD HH:MM\"] [CITY ...]\n"
        "                                               local times of cities\n"
        "  city CITY                                    what the atlas knows of a city\n"
        "  convert [--category NAME] FROM TO [KEY ...]  keys through the converter's "
        "calculator\n"
        "  checklist [--folder NAME]                    plans and checklists as text\n"
        "  serve-rates FILE [--port N] [--bind ADDR]    serve FILE's rates to the rate download\n"
        "                                               (port 80 on 127.0.0.1 unless given)"));
    parser.setApplicationDescription(parser.applicationDescription() + QLatin1Char('\n') +
                                     ExpenseCommandsHelp());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Keep all data in DIR (also ROAMWISE_HOME)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Enlarge the window N times (1 to 8)."),
                                   QStringLiteral("N"));
    const QCommandLineOption page(QStringLiteral("page"),
                                  QStringLiteral("Show page N (0 to 4) after start-up."),
                                  QStringLiteral("N"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Start, render the window to the PNG FILE, save the settings and exit."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, home, scale, page, screenshot});

    // A terminal command's own options follow it and are its business.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const bool terminal = parser.parse(arguments) && !parser.positionalArguments().isEmpty() &&
                          kTerminalCommands.contains(parser.positionalArguments().first());
    if (!terminal)
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    if (!parser.parse(arguments)) {
        line.action = Action::Error;
        line.message = parseError(parser);
        return line;
    }
    if (parser.isSet(help)) {
        line.action = Action::Help;
        // The usage line names the program, whatever its file is called.
        line.message = parser.helpText();
        const qsizetype nameEnd = line.message.indexOf(QLatin1Char(' '), 7);
        if (line.message.startsWith(QLatin1String("Usage: ")) && nameEnd > 0)
            line.message.replace(7, nameEnd - 7, QLatin1String("roamwise"));
        return line;
    }
    if (parser.isSet(version)) {
        line.action = Action::Version;
        line.message = QString::fromLatin1(kVersionLine);
        return line;
    }
    line.home = parser.value(home);
    // An empty folder name would silently mean the user's real data folder.
    if ((parser.isSet(home) && line.home.isEmpty()) ||
        (!parser.isSet(home) && qEnvironmentVariableIsSet("ROAMWISE_HOME") &&
         qEnvironmentVariableIsEmpty("ROAMWISE_HOME"))) {
        line.action = Action::Error;
        line.message = parser.isSet(home)
                           ? QStringLiteral("--home needs a folder, not an empty name; see --help.")
                           : QStringLiteral("ROAMWISE_HOME is set but empty; name a folder or "
                                            "unset it.");
        return line;
    }
    line.screenshot = parser.value(screenshot);
    if (parser.isSet(scale) && !readInt(parser.value(scale), 1, kMaxScale, line.scale)) {
        line.action = Action::Error;
        line.message = QStringLiteral("--scale takes a whole number from 1 to %1, not \"%2\".")
                           .arg(kMaxScale)
                           .arg(parser.value(scale));
        return line;
    }
    if (parser.isSet(page) && !readInt(parser.value(page), 0, kPageCount - 1, line.page)) {
        line.action = Action::Error;
        line.message = QStringLiteral("--page takes a page number from 0 to 4, not \"%1\".")
                           .arg(parser.value(page));
        return line;
    }

    const QStringList positional = parser.positionalArguments();
    if (terminal) {
        line.action = Action::Terminal;
        line.terminalArguments = positional;
        return line;
    }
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
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8(QByteArrayView(argv[i]));
        if (utf8.hasError()) {
            problem = QStringLiteral("argument %1 is not valid UTF-8; see --help.").arg(i);
            return std::nullopt;
        }
        arguments << text;
    }
    return arguments;
}
