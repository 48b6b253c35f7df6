#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QProcess;
class QTimer;

// A start of this program that the system makes at a given time, even when the program is
// not running: it starts "<program> --home <data root> \windows\ir.gif". One such start is
// kept per data root; each scheduling replaces the one before.
class TimedStart {
public:
    static const QString kStartArgument; // "\windows\ir.gif"

    // Told whether the system took the request; may come after the call returned.
    using Done = std::function<void(bool accepted)>;

    virtual ~TimedStart() = default;

    // Registers the start at the instant at (any zone; the device's local time in practice).
    virtual void schedule(const QDateTime& at, Done done) = 0;
    // Removes the registered start, if there is one.
    virtual void cancel(Done done) = 0;
    // Waits up to timeoutMs for requests the system has not answered yet (at the end of the
    // program, so that a replaced start is not left half made).
    virtual void finish(int timeoutMs) { Q_UNUSED(timeoutMs) }

    static TimedStart& instance();
    // Installs a service (not owned); nullptr restores the system's (systemd user timers).
    static void install(TimedStart* service);
};

// A systemd user timer and service per data root, written as unit files into the user's
// systemd folder and enabled, so that the start comes back with the user's service manager
// after a logout or a restart. The service manager is asked asynchronously: the clocks
// never wait for it, and requests are carried out one after the other in their order.
class SystemdTimedStart final : public QObject, public TimedStart {
    Q_OBJECT
public:
    // program and root default to this process's executable and the current data root,
    // unitFolder to the user's systemd folder; systemctl is the tool that is run.
    explicit SystemdTimedStart(QString program = QString(), QString root = QString(),
                               QString unitFolder = QString(),
                               QString systemctl = QStringLiteral("systemctl"));
    ~SystemdTimedStart() override;

    void schedule(const QDateTime& at, Done done) override;
    void cancel(Done done) override;
    void finish(int timeoutMs) override;

    // "roamwise-alarm-<root hash>", the name of the timer and of the service it starts.
    static QString unitName(const QString& root);
    // $XDG_CONFIG_HOME/systemd/user, or ~/.config/systemd/user.
    static QString userUnitFolder();
    QString timerPath() const;
    QString servicePath() const;

    // The unit files' texts. The service has none when a path cannot be written into a unit
    // file (a line break in it).
    std::optional<QString> serviceText() const;
    static QString timerText(const QDateTime& at);

private:
    // One step of a request: a systemctl call, or work on the unit files (true when done).
    // A failed step ends its request unless the request goes on regardless.
    struct Step {
        QStringList arguments;
        std::function<bool()> files;
        bool goOnAfterFailure = false;
    };
    struct Request {
        QList<Step> steps;
        Done done;
        bool goOn = false; // the current step's goOnAfterFailure
        bool failed = false;
    };

    QString program() const;
    QString root() const;
    QString unitFolder() const;
    QString timerName() const; // the timer unit's file name
    bool writeUnitFiles(const QDateTime& at) const;
    bool removeUnitFiles() const;
    void enqueue(QList<Step> steps, Done done);
    void runNextStep();
    void stepEnded(bool succeeded);

    QString m_program;
    QString m_root;
    QString m_unitFolder;
    QString m_systemctl;
    QList<Request> m_requests; // the first is being carried out
    QProcess* m_process = nullptr;
    QTimer* m_timeout = nullptr;
};
