#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// The options of a command line, read alike for the program and each terminal command.
// An option is "--name" (or a declared "-x"); one that takes a value takes it as
// "--name VALUE" or "--name=VALUE", and a value that begins with "-" only in the second
// form. Options may stand anywhere among the plain arguments; "--" ends them. "-" alone and
// "-" before a digit or "." (the keypad's minus, a negative number) are plain arguments.
// An option is given at most once.
class CommandOptions {
public:
    // An option given or not.
    void addFlag(const QString& name, const QString& alias = {});
    // An option with a value; valueName tells in messages what it is ("N", "NAME").
    void addValue(const QString& name, const QString& valueName);
    // A first plain argument that is one of words ends the reading: it and every argument
    // after it are left as they stand (the program's own options end at a terminal command).
    void endAtFirst(const QStringList& words) { m_endWords = words; }

    // False, with problem() set, at the first argument that cannot be read.
    bool parse(const QStringList& arguments);
    // parse(), telling a problem as a terminal command does: one line "roamwise: ..." on err.
    bool parse(const QStringList& arguments, QTextStream& err);

    bool isSet(const QString& name) const { return m_given.contains(name); }
    std::optional<QString> value(const QString& name) const;
    // The plain arguments in their order, then those left from an end word on.
    const QStringList& arguments() const { return m_arguments; }
    // One line that names the option and points to --help.
    const QString& problem() const { return m_problem; }

    // Whether a word (before "--") is an option rather than a plain argument.
    static bool isOption(const QString& word);

private:
    struct Option {
        QString name;
        QString alias;
        QString valueName; // empty for a flag
    };
    const Option* find(const QString& typed) const;
    bool fail(const QString& problem);

    QList<Option> m_options;
    QStringList m_endWords;
    QMap<QString, QString> m_given; // by name; a flag's value is empty
    QStringList m_arguments;
    QString m_problem;
};
