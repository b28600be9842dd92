#pragma once

#include <QColor>

#include "engine/Colour.h"

namespace blotix {

// Converts between the game's colour values and Qt's.
inline QColor toQColor(Colour c)
{
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
inline Colour fromQColor(const QColor& c)
{
    return rgb(c.red(), c.green(), c.blue());
}

}  // namespace blotix
