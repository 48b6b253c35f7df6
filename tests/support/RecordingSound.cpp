/*
 * Logs each stop and start; a start replaces what plays, a stop empties it.
 */
#include "support/RecordingSound.h"

void RecordingSound::stop() {
    m_events << QStringLiteral("stop");
    m_playing.clear();
}

void RecordingSound::start(const QString& hostFile) {
    m_events << QStringLiteral("start ") + hostFile;
    m_started << hostFile;
    m_playing = hostFile;
}
