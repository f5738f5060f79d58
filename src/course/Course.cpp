#include "Course.h"

#include "CourseAssets.h"

#include "AppRoot.h"
#include "CataloguePages.h"
#include "CoursePlayer.h"
#include "FocusPages.h"
#include "HistoryPages.h"
#include "MorePages.h"
#include "NextArrow.h"
#include "QuizPages.h"
#include "StartPages.h"

#include "artwork/Registry.h"
#include "display/Fonts.h"
#include "display/Stage.h"

namespace course {

namespace {
// One entry per folder of src/pages: each enters its chapter's page classes.
void (*const ChapterRegistrations[])(stage::Registry&) = {
    registerStartPages,
    registerHistoryPages,
    registerFocusPages,
    registerCataloguePages,
    registerQuizPages,
    registerMorePages,
};
} // namespace

void registerClasses()
{
    auto& r = stage::Registry::instance();
    r.add<AppRoot>(QStringLiteral("AppRoot"));
    r.add<CoursePlayer>(QStringLiteral("CoursePlayer"));
    r.add<NextArrow>(QStringLiteral("NextArrow"));
    for (auto registerChapter : ChapterRegistrations)
        registerChapter(r);
}

void start(stage::Stage& stage)
{
    stage::fonts::install();
    registerClasses();
    loadArtwork();
    stage.setBackgroundColor(QColor(0xf7, 0xf3, 0xea));
    auto root = std::make_shared<AppRoot>();
    root->setName(QStringLiteral("root"));
    stage.addChild(root);
    root->setUp();
    if (CoursePlayer* player = root->screen()) {
        player->setContentFolder(contentFolder());
        player->setUp();
    }
}

AppRoot* appRootOf(const stage::Stage& stage)
{
    return dynamic_cast<AppRoot*>(stage.getChildByName(QStringLiteral("root")).get());
}

CoursePlayer* playerOf(const stage::Stage& stage)
{
    AppRoot* root = appRootOf(stage);
    return root ? root->screen() : nullptr;
}

bool jump(stage::Stage& stage, const QString& pageId)
{
    CoursePlayer* player = playerOf(stage);
    if (!player)
        return false;
    player->jumpDirectTo(pageId);
    return true;
}

} // namespace course
