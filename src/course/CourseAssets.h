#pragma once

#include <QString>

namespace course {

/// Where the embedded course content lies: the symbol library with its pictures.
QString artworkFolder();

/// The installed content on disk that is read as files (the narration in "Audios/"): next to
/// the program, in its folder "content".
QString contentFolder();

/// Loads the embedded symbol library into the artwork library; false if any of it is bad
/// (the errors are listed there and the broken objects show marked placeholders).
bool loadArtwork();

} // namespace course
