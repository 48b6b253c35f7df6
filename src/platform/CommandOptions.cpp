/*
 * Sorts the words of a command line into option values and plain arguments, by the options
 * declared beforehand. addFlag and addValue fill m_options, so they must run before parse, which
 * asks isOption what kind a word is and find which option it names. Each parse starts by clearing
 * the earlier results but keeps the declarations. The first problem ends the reading through fail,
 * and what was read up to there stays in m_given and m_arguments.
 */
#include "platform/CommandOptions.h"

namespace {

const QString kEndOfOptions = QStringLiteral("--");

} // namespace

void CommandOptions::addFlag(const QString& name, const QString& alias) {
    m_options.append({name, alias, QString()});
}

void CommandOptions::addValue(const QString& name, const QString& valueName) {
    m_options.append({name, QString(), valueName});
}

std::optional<QString> CommandOptions::value(const QString& name) const {
    const auto found = m_given.constFind(name);
    return found == m_given.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

// The size check comes first because word[1] is read below. "-x" and "--name" are options; "-",
// "-5" and "-.5" are not.
bool CommandOptions::isOption(const QString& word) {
    if (word.size() < 2 || word[0] != u'-' || word == kEndOfOptions)
        return false;
    return !word[1].isDigit() && word[1] != u'.';
}

const CommandOptions::Option* CommandOptions::find(const QString& typed) const {
    for (const Option& option : m_options) {
        if (option.name == typed || (!option.alias.isEmpty() && option.alias == typed))
            return &option;
    }
    return nullptr;
}

bool CommandOptions::fail(const QString& problem) {
    m_problem = problem + QStringLiteral("; see --help.");
    return false;
}

bool CommandOptions::parse(const QStringList& arguments) {
    m_given.clear();
    m_arguments.clear();
    m_problem.clear();
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!optionsEnded && word == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !isOption(word)) {
            // An end word counts only while no plain argument came before it. The rest is copied
            // unread, so options and "--" in it reach the caller as typed.
            if (m_arguments.isEmpty() && m_endWords.contains(word)) {
                m_arguments = arguments.mid(i);
                return true;
            }
            m_arguments << word;
            continue;
        }
        // Only the first "=" splits: "--name=a=b" gives the value "a=b".
        const qsizetype equals = word.indexOf(u'=');
        const QString typed = equals < 0 ? word : word.left(equals);
        const Option* option = find(typed);
        // For a word such as "--=x" the part before "=" is no name, so the message shows the whole
        // word.
        if (!option)
            return fail(QStringLiteral("unknown option \"%1\" (put \"--\" before an argument that "
                                       "begins with \"-\")")
                            .arg(typed.size() < 2 || typed == kEndOfOptions ? word : typed));
        // Given options are kept under their name, so an alias followed by the full name also
        // counts as twice.
        if (m_given.contains(option->name))
            return fail(QStringLiteral("%1 is given twice").arg(typed));
        QString value;
        if (option->valueName.isEmpty()) {
            if (equals >= 0)
                return fail(QStringLiteral("%1 takes no value").arg(typed));
        } else if (equals >= 0) {
            // "--name=" is accepted with an empty value; value() then returns an empty string, not
            // nullopt.
            value = word.mid(equals + 1);
        } else if (i + 1 < arguments.size() && arguments[i + 1] != kEndOfOptions &&
                   !isOption(arguments[i + 1])) {
            value = arguments[++i];
        } else {
            // The next word is an option of its own: taking it as this one's value would hide
            // a mistake.
            return fail(QStringLiteral("%1 needs a value (%1 %2)").arg(typed, option->valueName));
        }
        m_given.insert(option->name, value);
    }
    return true;
}

bool CommandOptions::parse(const QStringList& arguments, QTextStream& err) {
    if (parse(arguments))
        return true;
    err << "roamwise: " << m_problem << '\n';
    return false;
}
