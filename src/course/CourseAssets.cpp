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

QStringList startArtwork()
{
    return { QStringLiteral("shell.json"), QStringLiteral("start.json"),
        QStringLiteral("menu.json") };
}

bool loadArtwork()
{
    return stage::ArtworkLibrary::instance().loadFolder(artworkFolder(), startArtwork());
}

} // namespace course
