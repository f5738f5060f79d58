#include "Course.h"

#include "CourseAssets.h"
#include "artwork/ArtworkLibrary.h"
#include "display/Fonts.h"
#include "display/Stage.h"
#include "time/Tween.h"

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
    // A tap slides the card down and back, so the window shows input, time and painting.
    std::weak_ptr<stage::DisplayObject> weak = card;
    card->addEventListener(stage::PointerEvent::Click, card.get(), "slide", [weak](stage::Event&) {
        if (auto c = weak.lock())
            stage::tweens().to(
                c, { .y = c->y() < 100 ? 240.0 : 40.0 }, 0.5, stage::Ease::CubicInOut);
    });
}

bool jump(stage::Stage&, const QString&)
{
    return false;
}

} // namespace course
