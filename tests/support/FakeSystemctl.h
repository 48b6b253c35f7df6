#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

// A stand-in for the user's service manager: a systemctl program that records each call
// (one line of its arguments) and answers with the exit codes it is given, and a unit
// folder of its own.
class FakeSystemctl {
public:
    FakeSystemctl();

    QString program() const { return m_dir.filePath(QStringLiteral("systemctl")); }
    QString unitFolder() const { return m_dir.filePath(QStringLiteral("units")); }
    // The calls so far, as "--user daemon-reload" and so on.
    QStringList calls() const;
    // Exit codes of the next calls in their order; calls beyond them succeed.
    void answer(const QList<int>& exitCodes);
    // Makes the next daemon-reload take that long.
    void delayNextReload(int seconds);

private:
    QTemporaryDir m_dir;
};

// Runs the event loop until done() is true or timeoutMs passed; gives done().
bool processEventsUntil(const std::function<bool()>& done, int timeoutMs = 30000);
