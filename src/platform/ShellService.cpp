/*
 * Formats each shell request as one text line and appends it to a process-wide list.
 */
#include "platform/ShellService.h"

#include <QObject>

namespace {
QStringList recorded;

QString windowName(QObject* window) {
    return window ? QString::fromLatin1(window->metaObject()->className()) : QStringLiteral("-");
}
} // namespace

void ShellService::sipPreference(QObject* window, bool raise) {
    // A null window with raise true gives "sip - up".
    recorded << QStringLiteral("sip %1 %2").arg(windowName(window), raise ? "up" : "down");
}

void ShellService::doneButton(QObject* window, bool show) {
    recorded << QStringLiteral("done %1 %2").arg(windowName(window), show ? "show" : "hide");
}

const QStringList& ShellService::calls() {
    // Refers to the live list, so a later clearCalls empties it too.
    return recorded;
}

void ShellService::clearCalls() {
    recorded.clear();
}
