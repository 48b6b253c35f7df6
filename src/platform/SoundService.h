#pragma once

#include <QString>
#include <QStringList>

// Where sounds are actually played. A backend gets host files; it must return at once and
// never report failure: a missing file or a machine without audio simply stays silent.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void stop() = 0;                         // ends the sound still playing, if any
    virtual void start(const QString& hostFile) = 0; // begins playing; does not wait
};

// The program's event sounds: a device path such as "\windows\alarm4.wav" played
// asynchronously. A new play replaces the one still playing.
class SoundService {
public:
    static void play(const QString& devicePath);

    // Installs a backend (not owned); nullptr restores the system's (libcanberra).
    static void install(SoundBackend* backend);
};

// For tests: installs itself, records what was asked and keeps track of what is playing.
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
