#include "platform/TimedStart.h"

#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

const QString TimedStart::kStartArgument = QStringLiteral("\\windows\\ir.gif");

namespace {

// A service manager that has not answered by then is taken as a refusal.
constexpr int kCallTimeoutMs = 15000;

// The started program needs the same display as the one that asked for it.
const char* const kPassedEnvironment[] = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
                                          "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"};

enum class Quoting { Command, Assignment };

// One double-quoted word of a unit file. Specifiers ("%") are taken literally, and in a
// command line so are variables ("$"). Nothing at all for text that a unit file cannot
// hold: a line break (or another control character) would end the setting early.
std::optional<QString> unitWord(const QString& text, Quoting quoting) {
    QString word = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return std::nullopt;
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            word += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            word += QLatin1Char('%');
        else if (c == QLatin1Char('$') && quoting == Quoting::Command)
            word += QLatin1Char('$');
        word += c;
    }
    return word + QLatin1Char('"');
}

bool writeFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

SystemdTimedStart::SystemdTimedStart(QString program, QString root, QString unitFolder,
                                     QString systemctl)
    : m_program(std::move(program)), m_root(std::move(root)), m_unitFolder(std::move(unitFolder)),
      m_systemctl(std::move(systemctl)) {}

SystemdTimedStart::~SystemdTimedStart() {
    finish(kCallTimeoutMs);
}

QString SystemdTimedStart::program() const {
    return m_program.isEmpty() ? QCoreApplication::applicationFilePath() : m_program;
}

QString SystemdTimedStart::root() const {
    return m_root.isEmpty() ? DataRoot::path() : m_root;
}

QString SystemdTimedStart::unitFolder() const {
    return m_unitFolder.isEmpty() ? userUnitFolder() : m_unitFolder;
}

QString SystemdTimedStart::unitName(const QString& root) {
    const QByteArray key = QDir::cleanPath(QDir(root).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("roamwise-alarm-") + QString::fromLatin1(hash.left(16));
}

QString SystemdTimedStart::userUnitFolder() {
    // The folder the user's service manager reads, by its own rule: a relative
    // XDG_CONFIG_HOME is ignored.
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/systemd/user");
}

QString SystemdTimedStart::timerName() const {
    return unitName(root()) + QStringLiteral(".timer");
}

QString SystemdTimedStart::timerPath() const {
    return unitFolder() + QLatin1Char('/') + timerName();
}

QString SystemdTimedStart::servicePath() const {
    return unitFolder() + QLatin1Char('/') + unitName(root()) + QStringLiteral(".service");
}

std::optional<QString> SystemdTimedStart::serviceText() const {
    QString command;
    for (const QString& word : {program(), QStringLiteral("--home"), root(), kStartArgument}) {
        const std::optional<QString> quoted = unitWord(word, Quoting::Command);
        if (!quoted)
            return std::nullopt;
        command += (command.isEmpty() ? QString() : QStringLiteral(" ")) + *quoted;
    }
    QString environment;
    for (const char* name : kPassedEnvironment) {
        if (!qEnvironmentVariableIsSet(name))
            continue;
        const std::optional<QString> assignment =
            unitWord(QLatin1String(name) + QLatin1Char('=') + qEnvironmentVariable(name),
                     Quoting::Assignment);
        if (!assignment)
            return std::nullopt;
        environment += QStringLiteral("Environment=") + *assignment + QLatin1Char('\n');
    }
    return QStringLiteral("[Unit]\n"
                          "Description=Roamwise at its alarm\n"
                          "\n"
                          "[Service]\n"
                          "Type=exec\n"
                          "ExecStart=") +
           command + QLatin1Char('\n') + environment;
}

QString SystemdTimedStart::timerText(const QDateTime& at) {
    // Not persistent: an alarm missed while the computer was off does not start the
    // program hours late.
    return QStringLiteral("[Unit]\n"
                          "Description=Roamwise alarm\n"
                          "\n"
                          "[Timer]\n"
                          "OnCalendar=") +
           at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" UTC\n"
                          "AccuracySec=1s\n"
                          "Persistent=false\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=timers.target\n");
}

bool SystemdTimedStart::writeUnitFiles(const QDateTime& at) const {
    const std::optional<QString> service = serviceText();
    return service && QDir().mkpath(unitFolder()) && writeFile(servicePath(), *service) &&
           writeFile(timerPath(), timerText(at));
}

bool SystemdTimedStart::removeUnitFiles() const {
    // The link that enabling made goes too, should the service manager not have removed it.
    const QString enabled = unitFolder() + QStringLiteral("/timers.target.wants/") + timerName();
    bool removed = true;
    for (const QString& path : {enabled, timerPath(), servicePath()}) {
        const QFileInfo info(path);
        removed = (!(info.exists() || info.isSymLink()) || QFile::remove(path)) && removed;
    }
    return removed;
}

void SystemdTimedStart::schedule(const QDateTime& at, Done done) {
    if (!at.isValid()) {
        if (done)
            done(false);
        return;
    }
    const QString timer = timerName();
    // Restarting the timer arms it at the new time; a program that the timer's service
    // started earlier runs on untouched.
    enqueue({{{}, [this, at] { return writeUnitFiles(at); }},
             {{QStringLiteral("daemon-reload")}, {}},
             {{QStringLiteral("enable"), timer}, {}},
             {{QStringLiteral("restart"), timer}, {}}},
            std::move(done));
}

void SystemdTimedStart::cancel(Done done) {
    QList<Step> steps;
    // Nothing registered is nothing to ask the service manager. The files go even when the
    // manager cannot be asked now: it must not find them when it next starts.
    if (QFile::exists(timerPath()) || QFile::exists(servicePath())) {
        steps = {{{QStringLiteral("disable"), QStringLiteral("--now"), timerName()}, {}, true},
                 {{}, [this] { return removeUnitFiles(); }},
                 {{QStringLiteral("daemon-reload")}, {}}};
    }
    enqueue(std::move(steps), std::move(done));
}

void SystemdTimedStart::enqueue(QList<Step> steps, Done done) {
    m_requests.append({std::move(steps), std::move(done)});
    if (m_requests.size() == 1)
        runNextStep();
}

// Carries out the first request's steps until one waits for the service manager.
void SystemdTimedStart::runNextStep() {
    // A request's answer may make the next request, which then starts on its own.
    while (!m_requests.isEmpty() && !m_process) {
        Request& request = m_requests.first();
        if (request.steps.isEmpty()) {
            stepEnded(true);
            continue;
        }
        const Step step = request.steps.takeFirst();
        request.goOn = step.goOnAfterFailure;
        if (step.files) {
            if (!step.files())
                stepEnded(false);
            continue;
        }
        auto* process = new QProcess(this);
        m_process = process;
        // The caller learns only success or failure; the tool's messages are not shown.
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        connect(process, &QProcess::finished, this,
                [this, process](int exitCode, QProcess::ExitStatus status) {
                    if (process != m_process)
                        return;
                    stepEnded(status == QProcess::NormalExit && exitCode == 0);
                    runNextStep();
                });
        connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
            if (e != QProcess::FailedToStart || process != m_process)
                return;
            stepEnded(false);
            runNextStep();
        });
        if (!m_timeout) {
            m_timeout = new QTimer(this);
            m_timeout->setSingleShot(true);
            connect(m_timeout, &QTimer::timeout, this, [this] {
                if (m_process)
                    m_process->kill(); // ends in finished, with a crash status
            });
        }
        m_timeout->start(kCallTimeoutMs);
        process->start(m_systemctl, QStringList{QStringLiteral("--user")} + step.arguments);
        return;
    }
}

// The current step ended; the request ends with its last step or a failed one.
void SystemdTimedStart::stepEnded(bool succeeded) {
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
        m_process = nullptr;
        m_timeout->stop();
    }
    Request& request = m_requests.first();
    request.failed = request.failed || !succeeded;
    if (!request.steps.isEmpty() && (succeeded || request.goOn))
        return;
    const Done done = std::move(request.done);
    const bool accepted = !request.failed;
    m_requests.removeFirst();
    if (done)
        done(accepted);
}

void SystemdTimedStart::finish(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (m_process && !deadline.hasExpired()) {
        QProcess* process = m_process;
        // Its finished signal carries on with the next step, which may start a process.
        if (!process->waitForFinished(int(qMax<qint64>(1, deadline.remainingTime()))) &&
            process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
        if (process == m_process) { // no signal told of its end
            stepEnded(false);
            runNextStep();
        }
    }
}

namespace {
TimedStart* current = nullptr;
}

TimedStart& TimedStart::instance() {
    static SystemdTimedStart system;
    return current ? *current : system;
}

void TimedStart::install(TimedStart* service) {
    current = service;
}
