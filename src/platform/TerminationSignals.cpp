/*
 * Turns SIGTERM, SIGINT and SIGHUP into an ordinary end of the Qt event loop: the handler sends
 * the signal's number through a socket pair, and a notifier on the other end records the exit code
 * and ends the loop.
 */
#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};

void onSignal(int signo) {
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A handler may only make async-signal-safe calls; write is one, Qt's are not.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

void quitOnTerminationSignals() {
    // A repeated call finds the pair open and changes nothing.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        unsigned char signo = 0;
        if (::read(signalPipe[1], &signo, 1) == 1) {
            // SIGTERM is 15, so it gives 143.
            terminationState().requestedExit = 128 + signo;
            QCoreApplication::exit(terminationState().requestedExit);
        }
    });
    // Handlers come last, once the socket pair they write to exists.
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signo : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signo, &action, nullptr);
}

void TerminationState::reset() {
    // Without a recorded signal, no event loop is run here.
    if (requestedExit == 0)
        return;
    requestedExit = 0;
    // The exit of the signal also left every later event loop ending at once; the
    // application's own loop clears that when it returns.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

TerminationState& terminationState() {
    static TerminationState state;
    return state;
}

int terminationRequested() {
    return terminationState().requestedExit;
}
