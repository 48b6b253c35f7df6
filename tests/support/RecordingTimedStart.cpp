#include "support/RecordingTimedStart.h"

bool RecordingTimedStart::schedule(const QDateTime& at) {
    m_requests.append({false, at});
    if (accept)
        m_registered = at;
    return accept;
}

bool RecordingTimedStart::cancel() {
    m_requests.append({true, QDateTime()});
    if (accept)
        m_registered = QDateTime();
    return accept;
}
