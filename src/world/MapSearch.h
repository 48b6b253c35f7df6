#pragma once

#include <QList>
#include <QPoint>

// The world map's projection and the search for the cities near a tap, without widgets.

// A longitude or latitude in hundredths of a degree to whole degrees: the hundredths add a
// degree, away from zero, only from 60 upwards (-12275 gives -123).
int MapDegrees(int hundredths);
// Page pixel of a longitude and latitude; x 0 to 240 spans -180 to 180 degrees.
QPoint MapPosition(int longitude, int latitude);
QPoint CityMapPosition(int city);

constexpr int kMaxMapHits = 20;
constexpr int kMaxMenuEntries = 14;

// The cities near page point (x, y), in table order, at most kMaxMapHits: a first search
// within 7 pixels, widened to 12 when it finds few, narrowed to 3 when it finds too many
// and to 5 when it finds many. A narrowing that finds nothing keeps the wider result.
QList<int> SearchMapNear(int x, int y);

// One pass: the cities whose dot lies within radius pixels in x and in y, at most
// kMaxMapHits; overflowed is set when a further city was found.
QList<int> MapSearchPass(int x, int y, int radius, bool& overflowed);
