#include "Course.h"

#include "CourseAssets.h"
#include "artwork/ArtworkLibrary.h"
#include "display/Fonts.h"
#include "display/Stage.h"

namespace course {

void registerClasses() { }

void start(stage::Stage& stage)
{
    stage::fonts::install();
    registerClasses();
    loadArtwork();
    // Until the course shell exists, the stage shows the example symbol.
    auto card = stage::ArtworkLibrary::instance().create(QStringLiteral("ExampleCard"));
    card->setName(QStringLiteral("example"));
    card->setPosition(40, 40);
    stage.addChild(card);
}

} // namespace course
