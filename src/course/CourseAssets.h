#pragma once

#include <QString>
#include <QStringList>

namespace course {

/// Where the embedded course content lies: the symbol library with its pictures.
QString artworkFolder();

/// The installed content on disk that is read as files (the narration in "Audios/"): next to
/// the program, in its folder "content".
QString contentFolder();

/// The symbol files that the start page, the bars and the menu are drawn from: read before
/// the first frame, the others at the first page that needs them.
QStringList startArtwork();

/// Loads the embedded symbol library into the artwork library, the start's files now;
/// false if any of them is bad (the errors are listed there, and the broken objects show
/// marked placeholders). The library's errors() tell of all files.
bool loadArtwork();

} // namespace course
