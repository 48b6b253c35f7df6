#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <functional>

// A start of this program that the system makes at a given time, even when the program is
// not running: it starts "<program> --home <data root> \windows\ir.gif". One such start is
// kept per data root; each scheduling replaces the one before.
class TimedStart {
public:
    static const QString kStartArgument; // "\windows\ir.gif"

    virtual ~TimedStart() = default;

    // Registers the start at the instant at (any zone; the device's local time in practice).
    // False when the system cannot take it.
    virtual bool schedule(const QDateTime& at) = 0;
    // Removes the registered start, if there is one. False when the system cannot be asked.
    virtual bool cancel() = 0;

    static TimedStart& instance();
    // Installs a service (not owned); nullptr restores the system's (systemd user timers).
    static void install(TimedStart* service);
};

// A transient systemd user timer per data root. Units are named
// "roamwise-alarm-<root hash>-<UTC stamp>", so that a program the last timer started (it
// runs inside that timer's service) is never stopped or blocked by the next scheduling:
// only the timers of the root are removed.
class SystemdTimedStart final : public TimedStart {
public:
    // Runs program with arguments to its end; returns its exit code, or -1 when it could not
    // be started or did not end in time.
    using Runner = std::function<int(const QString& program, const QStringList& arguments)>;

    // program and root default to this process's executable and the current data root.
    explicit SystemdTimedStart(Runner runner = runProcess, QString program = QString(),
                               QString root = QString());

    bool schedule(const QDateTime& at) override;
    bool cancel() override;

    // The unit name prefix of a data root.
    static QString unitPrefix(const QString& root);
    static int runProcess(const QString& program, const QStringList& arguments);

private:
    QString program() const;
    QString root() const;
    int stopTimers();

    Runner m_runner;
    QString m_program;
    QString m_root;
};
