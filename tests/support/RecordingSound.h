#pragma once

#include "platform/SoundService.h"

#include <QStringList>

// Installs itself as the sound backend, records what was asked and keeps track of what
// is playing.
class RecordingSound final : public SoundBackend {
public:
    RecordingSound() { SoundService::install(this); }
    ~RecordingSound() override { SoundService::install(nullptr); }

    void stop() override;
    void start(const QString& hostFile) override;

    // Every start, in order (host files).
    const QStringList& started() const { return m_started; }
    // What still plays: the last start unless a stop came after it.
    const QString& playing() const { return m_playing; }
    // "stop" and "start <file>" in the order they arrived.
    const QStringList& events() const { return m_events; }

private:
    QStringList m_started;
    QStringList m_events;
    QString m_playing;
};
