#pragma once

#include <QPainterPath>
#include <QString>

namespace stage {

/// Reads SVG path data (M L H V C S Q T A Z, absolute and relative) into a painter path.
/// On a malformed path returns false and names the offending position in `error`.
bool parsePathData(const QString& data, QPainterPath& out, QString* error = nullptr);

} // namespace stage
