#pragma once

#include <QRect>
#include <QRectF>

namespace lumeko::pixelgrid {

// At a fractional scale (125 %, 150 %) the edges of a rectangle given in logical pixels fall
// inside device pixels. The keys decide such a pixel by one rule, for their painting and for
// the mouse alike: a device pixel belongs to a rectangle when its centre lies inside it
// (left and top edges inside, right and bottom edges outside). So the key drawn at a pixel
// is the key a click on that pixel plays, at any scale.

// The first device pixel at or right of (below) the logical coordinate `logical`.
int deviceEdge(int logical, qreal ratio);

// The rectangle, in the same logical coordinates, that covers exactly the device pixels
// belonging to `logical`. Both are given relative to the window: its device pixels start at
// its own origin.
QRectF snapped(const QRect& logical, qreal ratio);

// Whether the device pixel at `point` (logical, relative to the window; a pointer's position
// lies on the pixel's top-left corner) belongs to `logical`.
bool covers(const QRect& logical, const QPointF& point, qreal ratio);

} // namespace lumeko::pixelgrid
