#pragma once
// The pixel of the stage under the mouse. On a stage shown larger than its pixels the window
// system reports device pixels, which Qt hands on as fractions of the stage's pixels (639 on a
// screen of twice the pixels is 319.5); the pixel that holds the point is the one below the
// fraction, not the nearest, or the last device row of a control would belong to the next one.

#include <QPoint>
#include <QPointF>

#include <cmath>

namespace Utils {

inline QPoint PixelAt(const QPointF &position)
{
    return {int(std::floor(position.x())), int(std::floor(position.y()))};
}

} // namespace Utils
