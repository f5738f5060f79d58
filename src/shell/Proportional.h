#pragma once

#include "display/DisplayObject.h"

namespace course {

/// Sets a width and lets the height follow: the other scale becomes the one just changed.
inline void setWidthProportional(stage::DisplayObject& o, double w)
{
    o.setWidth(w);
    o.setScaleY(o.scaleX());
}

/// Sets a height and lets the width follow.
inline void setHeightProportional(stage::DisplayObject& o, double h)
{
    o.setHeight(h);
    o.setScaleX(o.scaleY());
}

} // namespace course
