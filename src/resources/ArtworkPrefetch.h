#pragma once

#include <QImage>
#include <QString>
#include <memory>

// The artwork drawn at a pixel ratio: the picture of an SVG file, transparent around it;
// a null image for a file that is not valid artwork. Any thread may draw.
QImage renderArtwork(const QString& path, qreal ratio);

// Draws all of the program's artwork on a thread of its own once the first page is up, so
// that the other pages find their bitmaps drawn. Lives while it is wanted (in main, beside
// the application); what it has not drawn yet is drawn where it is asked for.
class ArtworkPrefetch {
public:
    explicit ArtworkPrefetch(qreal ratio);
    ~ArtworkPrefetch();
    ArtworkPrefetch(const ArtworkPrefetch&) = delete;
    ArtworkPrefetch& operator=(const ArtworkPrefetch&) = delete;

    // The artwork of path at ratio: taken from the prefetch when it has it (waiting while
    // it is being drawn), else drawn here.
    static QImage take(const QString& path, qreal ratio);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
