#pragma once

#include <QImage>
#include <QString>

// The program's pictures, drawn from its SVG artwork when the program was built, one for
// each whole pixel ratio from 1 to ROAMWISE_LARGEST_SCALE (the range of --scale), so that
// running the program draws no SVG. picture names one: "bitmaps/<id>" or "toolbars/<id>".
// At a whole ratio, the picture exactly as its SVG draws at that ratio; at any other
// ratio (a screen of fractional density, say), the next larger one built, scaled smoothly
// to the size the SVG would have at that ratio. A null image for a picture not built.
QImage builtArtwork(const QString& picture, qreal ratio);
