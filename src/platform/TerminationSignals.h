#pragma once

// Ends the event loop on SIGTERM, SIGINT and SIGHUP (exit code 128 + the signal), so that
// the program saves its settings on the way out as after any other ending.
void quitOnTerminationSignals();
