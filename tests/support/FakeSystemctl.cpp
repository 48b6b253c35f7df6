/*
 * Writes a shell script that stands in for systemctl and talks to it through plain files in one
 * temporary folder. The script appends its arguments to calls, takes the line count of that file
 * as its own call number and exits with the code on that line of answers. The methods only read or
 * write these files, so a test can change the answers between calls. processEventsUntil keeps the
 * event loop turning while a test waits for a result.
 */
#include "support/FakeSystemctl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

FakeSystemctl::FakeSystemctl() {
    QFile script(program());
    if (script.open(QIODevice::WriteOnly)) {
        const QString dir = m_dir.path();
        // The second argument is tested for daemon-reload because the first is an option such as
        // --user. The delay file is removed after the sleep, so one request slows one reload. A
        // missing or too short answers file leaves code empty, which exits with 0.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s\\n' \"$*\" >> '%1/calls'\n"
                                    "n=$(wc -l < '%1/calls')\n"
                                    "[ \"$2\" = daemon-reload ] && [ -f '%1/delay' ] && "
                                    "{ sleep \"$(cat '%1/delay')\"; rm -f '%1/delay'; }\n"
                                    "code=$(sed -n \"${n}p\" '%1/answers' 2>/dev/null)\n"
                                    "exit \"${code:-0}\"\n")
                         .arg(dir)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

QStringList FakeSystemctl::calls() const {
    QFile file(m_dir.filePath(QStringLiteral("calls")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void FakeSystemctl::answer(const QList<int>& exitCodes) {
    // Line n of the answers answers call n, counted from the first call ever made.
    QFile file(m_dir.filePath(QStringLiteral("answers")));
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return;
    file.seek(0);
    const qsizetype given = file.readAll().count('\n');
    file.seek(file.size());
    for (qsizetype call = given; call < calls().size(); ++call)
        file.write("0\n");
    for (int code : exitCodes)
        file.write(QByteArray::number(code) + '\n');
}

void FakeSystemctl::delayNextReload(int seconds) {
    QFile file(m_dir.filePath(QStringLiteral("delay")));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(seconds));
}

bool processEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Asked once more, so a condition that came true in the last round still counts after the
    // deadline.
    return done();
}
