#include "platform/SoundService.h"

#include "platform/DataRoot.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <canberra.h>
#include <dlfcn.h>
#include <optional>

namespace {

quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

// Moves to the chunk id after the file's current position; its size, 0 when there is none.
quint32 findChunk(QFile& file, const char* id) {
    for (int chunks = 0; chunks < 64; ++chunks) {
        char header[8];
        if (file.read(header, 8) != 8)
            return 0;
        const quint32 size = le32(header + 4);
        if (size == 0 || size >= 0x7FFFFFFF)
            return 0;
        if (std::equal(header, header + 4, id))
            return size;
        if (!file.seek(file.pos() + size))
            return 0;
    }
    return 0;
}

} // namespace

bool SoundService::isPlayableWav(const QString& hostFile) {
    // The chunks as the sound library walks them: "fmt " of 16 bytes with 8- or 16-bit PCM,
    // then "data".
    QFile file(hostFile);
    char riff[12];
    if (!file.open(QIODevice::ReadOnly) || file.read(riff, 12) != 12 ||
        !std::equal(riff, riff + 4, "RIFF") || !std::equal(riff + 8, riff + 12, "WAVE") ||
        findChunk(file, "fmt ") != 16)
        return false;
    char format[16];
    if (file.read(format, 16) != 16)
        return false;
    const quint16 encoding = qFromLittleEndian<quint16>(format);
    const quint16 channels = qFromLittleEndian<quint16>(format + 2);
    const quint32 rate = le32(format + 4);
    const quint16 bits = qFromLittleEndian<quint16>(format + 14);
    return encoding == 1 && (channels == 1 || channels == 2) && rate > 0 &&
           (bits == 8 || bits == 16) && findChunk(file, "data") > 0;
}

namespace {

// libcanberra's calls, from the library loaded at the first sound: a start that plays
// nothing does not pay for loading it and the audio libraries it pulls in.
struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_cancel) cancel = nullptr;

    // Every call, or nullopt (and the library let go) where the library or a call is missing.
    static std::optional<Canberra> load() {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return std::nullopt;
        Canberra calls;
        const bool found = resolve(library, "ca_context_create", calls.create) &&
                           resolve(library, "ca_context_destroy", calls.destroy) &&
                           resolve(library, "ca_context_change_props", calls.changeProps) &&
                           resolve(library, "ca_context_open", calls.open) &&
                           resolve(library, "ca_context_play", calls.play) &&
                           resolve(library, "ca_context_cancel", calls.cancel);
        if (!found) {
            dlclose(library);
            return std::nullopt;
        }
        return calls; // kept loaded: the context lives until the program ends
    }

private:
    template <typename Function>
    static bool resolve(void* library, const char* name, Function& function) {
        function = reinterpret_cast<Function>(dlsym(library, name));
        return function != nullptr;
    }
};

// libcanberra plays from its own threads or the sound server, so play returns at once.
// Every play uses one id, which lets the next play cancel it.
class CanberraSound final : public SoundBackend {
public:
    ~CanberraSound() override {
        if (m_context)
            m_ca->destroy(m_context);
    }

    void stop() override {
        if (m_context)
            m_ca->cancel(m_context, kPlayId);
    }

    void start(const QString& hostFile) override {
        // The library leaks the open file of every sound it cannot decode, so what it could
        // not play is not handed to it: a damaged file stays silent.
        if (!SoundService::isPlayableWav(hostFile) || !open())
            return;
        m_ca->play(m_context, kPlayId, CA_PROP_MEDIA_FILENAME, hostFile.toLocal8Bit().constData(),
                   CA_PROP_MEDIA_ROLE, "event", nullptr);
    }

private:
    static constexpr uint32_t kPlayId = 1;

    // Opened on first use and kept. A machine without the library or without audio fails
    // here once and then every later play is silent without asking again.
    bool open() {
        if (m_context || m_failed)
            return m_context != nullptr;
        m_failed = true;
        m_ca = Canberra::load();
        if (!m_ca || m_ca->create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            return false;
        }
        m_ca->changeProps(m_context, CA_PROP_APPLICATION_NAME, "Roamwise", CA_PROP_APPLICATION_ID,
                          "roamwise", nullptr);
        if (m_ca->open(m_context) != CA_SUCCESS) {
            m_ca->destroy(m_context);
            m_context = nullptr;
            return false;
        }
        m_failed = false;
        return true;
    }

    std::optional<Canberra> m_ca;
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
