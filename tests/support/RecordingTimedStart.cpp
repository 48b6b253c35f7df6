/*
 * Logs every request, changes the registered time only while accept is set, and calls done before
 * returning, not later.
 */
#include "support/RecordingTimedStart.h"

void RecordingTimedStart::schedule(const QDateTime& at, Done done) {
    m_requests.append({false, at});
    if (accept)
        m_registered = at;
    if (done)
        done(accept);
}

void RecordingTimedStart::cancel(Done done) {
    m_requests.append({true, QDateTime()});
    if (accept)
        m_registered = QDateTime();
    if (done)
        done(accept);
}
