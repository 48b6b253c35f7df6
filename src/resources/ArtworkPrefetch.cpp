#include "resources/ArtworkPrefetch.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <condition_variable>
#include <mutex>
#include <thread>

QImage renderArtwork(const QString& path, qreal ratio) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return QImage();
    QImage image(renderer.defaultSize() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

struct ArtworkPrefetch::Shared {
    // A picture the thread has not come to has no entry; one asked for before the thread
    // drew it is Taken, and the thread passes it over.
    enum class State { Drawing, Drawn, Taken };
    struct Entry {
        State state = State::Drawing;
        QImage image;
    };

    qreal ratio = 1;
    std::mutex mutex;
    std::condition_variable drawn;
    QHash<QString, Entry> entries;
    bool stop = false;
    std::thread worker;
};

namespace {

std::mutex activeMutex;
std::shared_ptr<ArtworkPrefetch::Shared> active;

void drawAll(const std::shared_ptr<ArtworkPrefetch::Shared>& shared) {
    using State = ArtworkPrefetch::Shared::State;
    // Listed here, so that the program's own thread does not wait for the listing either.
    QStringList paths;
    for (const char* folder : {":/bitmaps", ":/toolbars"}) {
        QDir dir(QString::fromLatin1(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.svg")}, QDir::Files))
            paths << dir.filePath(name);
    }
    for (const QString& path : std::as_const(paths)) {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->stop)
                return;
            if (shared->entries.contains(path))
                continue; // asked for already, and drawn where it was asked
            shared->entries.insert(path, {});
        }
        QImage image = renderArtwork(path, shared->ratio);
        {
            std::lock_guard lock(shared->mutex);
            auto& entry = shared->entries[path];
            entry.image = std::move(image);
            entry.state = State::Drawn;
        }
        shared->drawn.notify_all();
    }
}

} // namespace

ArtworkPrefetch::ArtworkPrefetch(qreal ratio) : m_shared(std::make_shared<Shared>()) {
    m_shared->ratio = ratio;
    {
        std::lock_guard lock(activeMutex);
        active = m_shared;
    }
    m_shared->worker = std::thread(drawAll, m_shared);
}

ArtworkPrefetch::~ArtworkPrefetch() {
    {
        std::lock_guard lock(activeMutex);
        active.reset();
    }
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->stop = true;
    }
    m_shared->worker.join();
}

QImage ArtworkPrefetch::take(const QString& path, qreal ratio) {
    std::shared_ptr<Shared> shared;
    {
        std::lock_guard lock(activeMutex);
        shared = active;
    }
    if (shared && shared->ratio == ratio) {
        std::unique_lock lock(shared->mutex);
        if (!shared->entries.contains(path)) {
            // Not come to yet: drawn here, and the thread leaves it.
            shared->entries.insert(path, {Shared::State::Taken, QImage()});
        } else {
            // Looked up anew after each wait: the thread adds entries meanwhile.
            shared->drawn.wait(
                lock, [&] { return shared->entries.find(path)->state != Shared::State::Drawing; });
            const auto it = shared->entries.find(path);
            if (it->state == Shared::State::Drawn) {
                it->state = Shared::State::Taken;
                return std::exchange(it->image, QImage());
            }
        }
    }
    return renderArtwork(path, ratio);
}
