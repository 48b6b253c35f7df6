#include "platform/TimedStart.h"

#include "platform/DataRoot.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

const QString TimedStart::kStartArgument = QStringLiteral("\\windows\\ir.gif");

namespace {

// The tools run on the clock's thread: a service manager that does not answer soon is
// taken as a refusal rather than freezing the clocks.
constexpr int kProcessTimeoutMs = 3000;

// The started program needs the same display as the one that asked for it.
const char* const kPassedEnvironment[] = {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
                                          "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"};

} // namespace

SystemdTimedStart::SystemdTimedStart(Runner runner, QString program, QString root)
    : m_runner(std::move(runner)), m_program(std::move(program)), m_root(std::move(root)) {}

QString SystemdTimedStart::program() const {
    return m_program.isEmpty() ? QCoreApplication::applicationFilePath() : m_program;
}

QString SystemdTimedStart::root() const {
    return m_root.isEmpty() ? DataRoot::path() : m_root;
}

QString SystemdTimedStart::unitPrefix(const QString& root) {
    const QByteArray key = QDir::cleanPath(QDir(root).absolutePath()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("roamwise-alarm-") + QString::fromLatin1(hash.left(16));
}

int SystemdTimedStart::stopTimers() {
    // A pattern stops only loaded units that match, and none matching is success.
    return m_runner(QStringLiteral("systemctl"), {QStringLiteral("--user"), QStringLiteral("stop"),
                                                  unitPrefix(root()) + QStringLiteral("-*.timer")});
}

bool SystemdTimedStart::schedule(const QDateTime& at) {
    if (!at.isValid())
        return false;
    // Where the stop cannot even be asked, systemd-run below fails the same way; the stop's
    // own answer does not decide.
    stopTimers();
    const QDateTime utc = at.toUTC();
    QStringList arguments = {
        QStringLiteral("--user"),
        QStringLiteral("--quiet"),
        QStringLiteral("--collect"),
        QStringLiteral("--unit=") + unitPrefix(root()) + QLatin1Char('-') +
            utc.toString(QStringLiteral("yyyyMMddHHmm")),
        QStringLiteral("--on-calendar=") + utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral(" UTC"),
        QStringLiteral("--timer-property=AccuracySec=1s"),
    };
    for (const char* name : kPassedEnvironment) {
        if (qEnvironmentVariableIsSet(name))
            arguments << QStringLiteral("--setenv=%1=%2")
                             .arg(QLatin1String(name), qEnvironmentVariable(name));
    }
    arguments << QStringLiteral("--") << program() << QStringLiteral("--home") << root()
              << kStartArgument;
    return m_runner(QStringLiteral("systemd-run"), arguments) == 0;
}

bool SystemdTimedStart::cancel() {
    return stopTimers() == 0;
}

int SystemdTimedStart::runProcess(const QString& program, const QStringList& arguments) {
    QProcess process;
    // The caller learns only success or failure; the tools' messages are not shown.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted(kProcessTimeoutMs))
        return -1;
    if (!process.waitForFinished(kProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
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
