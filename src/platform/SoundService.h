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

    // Whether a host file is a WAV file that the system's backend can play (PCM, 8 or 16
    // bits, one or two channels); it plays nothing else.
    static bool isPlayableWav(const QString& hostFile);
};
