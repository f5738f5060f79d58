#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace stage {

/// The course's fonts: Roboto in four faces embedded in the program, and the device fonts
/// "Arial" and "Verdana" mapped to metric-compatible system fonts where present.
namespace fonts {
/// Registers the embedded faces with Qt; safe to call more than once. Needs the
/// application object. False when a face could not be registered.
bool install();
/// The family to ask Qt for when the artwork names `family`.
QString resolve(const QString& family);
/// The same choice against a given list of installed families (a device's own list).
QString resolve(const QString& family, const QStringList& installed);
/// A font with the course's rendering settings: pixel size, no hinting.
QFont make(const QString& family, int pixelSize, bool bold = false, bool italic = false);
/// Makes Roboto the default font of Qt's own widgets (text input, web view chrome).
void useForWidgets(int pixelSize);
} // namespace fonts

} // namespace stage
