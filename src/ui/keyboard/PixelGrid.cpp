#include "ui/keyboard/PixelGrid.h"

#include <QtMath>

namespace lumeko::pixelgrid {

namespace {

// A pointer on device pixel i reports i / ratio, which multiplied back may fall a hair short.
constexpr qreal Tolerance = 1e-6;

int devicePixel(qreal logical, qreal ratio) {
    return qFloor(logical * ratio + Tolerance);
}

} // namespace

int deviceEdge(int logical, qreal ratio) {
    // Pixel i belongs when its centre i + 0.5 lies at or right of logical * ratio.
    return qCeil(logical * ratio - 0.5 - Tolerance);
}

QRectF snapped(const QRect& logical, qreal ratio) {
    const int left = deviceEdge(logical.left(), ratio);
    const int top = deviceEdge(logical.top(), ratio);
    const int right = deviceEdge(logical.left() + logical.width(), ratio);
    const int bottom = deviceEdge(logical.top() + logical.height(), ratio);
    return {left / ratio, top / ratio, (right - left) / ratio, (bottom - top) / ratio};
}

bool covers(const QRect& logical, const QPointF& point, qreal ratio) {
    const int x = devicePixel(point.x(), ratio);
    const int y = devicePixel(point.y(), ratio);
    return deviceEdge(logical.left(), ratio) <= x &&
           x < deviceEdge(logical.left() + logical.width(), ratio) &&
           deviceEdge(logical.top(), ratio) <= y &&
           y < deviceEdge(logical.top() + logical.height(), ratio);
}

} // namespace lumeko::pixelgrid
