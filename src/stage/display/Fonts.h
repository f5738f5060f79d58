#pragma once

#include <QFont>
#include <QString>

namespace stage {

/// The course's fonts: Roboto in four faces embedded in the program, and the device fonts
/// "Arial" and "Verdana" mapped to metric-compatible system fonts where present.
namespace fonts {
    /// Registers the embedded faces with Qt; safe to call more than once.
    bool install();
    /// The family to ask Qt for when the artwork names `family`.
    QString resolve(const QString& family);
    /// A font with the course's rendering settings: pixel size, no hinting.
    QFont make(const QString& family, int pixelSize, bool bold = false, bool italic = false);
}

} // namespace stage
