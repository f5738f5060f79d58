#include "CourseAssets.h"

#include "artwork/ArtworkLibrary.h"

#include <QCoreApplication>

namespace course {

QString artworkFolder()
{
    return QStringLiteral(":/artwork");
}

QString contentFolder()
{
    const QString app
        = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return app + QStringLiteral("/content");
}

bool loadArtwork()
{
    return stage::ArtworkLibrary::instance().loadFolder(artworkFolder());
}

} // namespace course
