#include "CourseAssets.h"

#include "artwork/ArtworkLibrary.h"

namespace course {

QString artworkFolder()
{
    return QStringLiteral(":/artwork");
}

bool loadArtwork()
{
    return stage::ArtworkLibrary::instance().loadFolder(artworkFolder());
}

} // namespace course
