#pragma once

// Ends the event loop on SIGTERM, SIGINT and SIGHUP (exit code 128 + the signal), so that
// the program saves its settings on the way out as after any other ending.
void quitOnTerminationSignals();

// What the signals left: 128 + the signal once one arrived, else 0. One per process, owned
// here; reset() forgets a signal, so that a new run in the same process starts without one.
struct TerminationState {
    int requestedExit = 0;
    void reset();
};
TerminationState& terminationState();

// 128 + the signal once one arrived, else 0. A signal during a modal loop ends that loop
// and every one after it at once, and the program must not start its main loop then.
int terminationRequested();
