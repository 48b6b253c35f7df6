#pragma once

#include "platform/TimedStart.h"

#include <QList>

// Installs itself as the timed-start service and records every request; answers with
// accept at once.
class RecordingTimedStart final : public TimedStart {
public:
    struct Request {
        bool cancel = false;
        QDateTime at; // invalid for a cancel
    };

    RecordingTimedStart() { TimedStart::install(this); }
    ~RecordingTimedStart() override { TimedStart::install(nullptr); }

    void schedule(const QDateTime& at, Done done) override;
    void cancel(Done done) override;

    bool accept = true;
    const QList<Request>& requests() const { return m_requests; }
    // The start now registered: the last schedule unless a cancel followed it.
    const QDateTime& registered() const { return m_registered; }

private:
    QList<Request> m_requests;
    QDateTime m_registered;
};
