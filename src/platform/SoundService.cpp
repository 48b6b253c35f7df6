#include "platform/SoundService.h"

#include "platform/DataRoot.h"

#include <canberra.h>

namespace {

// libcanberra plays from its own threads or the sound server, so play returns at once.
// Every play uses one id, which lets the next play cancel it.
class CanberraSound final : public SoundBackend {
public:
    ~CanberraSound() override {
        if (m_context)
            ca_context_destroy(m_context);
    }

    void stop() override {
        if (m_context)
            ca_context_cancel(m_context, kPlayId);
    }

    void start(const QString& hostFile) override {
        if (!open())
            return;
        ca_context_play(m_context, kPlayId, CA_PROP_MEDIA_FILENAME,
                        hostFile.toLocal8Bit().constData(), CA_PROP_MEDIA_ROLE, "event", nullptr);
    }

private:
    static constexpr uint32_t kPlayId = 1;

    // Opened on first use and kept. A machine without audio fails here once and then
    // every later play is silent without asking again.
    bool open() {
        if (m_context || m_failed)
            return m_context != nullptr;
        if (ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            m_failed = true;
            return false;
        }
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Roamwise",
                                CA_PROP_APPLICATION_ID, "roamwise", nullptr);
        if (ca_context_open(m_context) != CA_SUCCESS) {
            ca_context_destroy(m_context);
            m_context = nullptr;
            m_failed = true;
        }
        return m_context != nullptr;
    }

    ca_context* m_context = nullptr;
    bool m_failed = false;
};

SoundBackend& systemBackend() {
    static CanberraSound backend;
    return backend;
}

SoundBackend* current = nullptr;

SoundBackend& backend() {
    return current ? *current : systemBackend();
}

} // namespace

void SoundService::play(const QString& devicePath) {
    // The running sound ends even when the new one cannot be found, as a new request on
    // the handheld did.
    backend().stop();
    if (const auto host = DataRoot::hostPath(devicePath))
        backend().start(*host);
}

void SoundService::install(SoundBackend* backend) {
    current = backend;
}
