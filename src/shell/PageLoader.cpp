#include "PageLoader.h"

#include "CoursePage.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "PageIds.h"
#include "ShellLog.h"
#include "StageSize.h"

#include "artwork/Registry.h"
#include "display/Tween.h"

namespace course {

namespace {
constexpr double SlideSeconds = 0.75;
constexpr double FadeSeconds = 0.25;
} // namespace

PageLoader::PageLoader(CoursePlayer& player)
    : m_player(player)
{
}

void PageLoader::setUp()
{
    m_topic = std::make_shared<stage::Container>();
    m_topic->setName(QStringLiteral("topic"));
    m_player.addChildAt(m_topic, 0);
    m_movie = std::make_shared<CoursePage>(); // never shown: the first load's signals go nowhere
}

void PageLoader::loadCurrent()
{
    if (auto widget = m_movie->getChildByName(QStringLiteral("action")))
        widget->signal(CoursePlayer::ClearListeners);
    m_player.pageLock();
    m_player.indexMenu()->hideTheMenu();
    gotoClip(m_player.currentTarget());
}

void PageLoader::gotoClip(const QString& pageId)
{
    if (auto* head = m_player.headShape())
        head->gotoAndStop(1);
    m_movie->signal(CoursePage::MediaStop);

    m_clipPage = pageId;
    const QString className = pageid::className(pageId);
    auto page = stage::Registry::instance().create<CoursePage>(className);
    if (!page) {
        // A page id without a class: the artwork library shows its marked placeholder.
        qCWarning(lcShell) << "no page class" << className << "; showing its artwork alone";
        page = std::make_shared<CoursePage>(className);
    }
    // The pages on their way out are only seen: a tap on one would answer, play or set a
    // work state for the entry that is current now, which is another page's.
    for (const stage::DisplayObjectPtr& leaving : m_topic->children()) {
        leaving->setMouseEnabled(false);
        if (auto* c = dynamic_cast<stage::Container*>(leaving.get()))
            c->setMouseChildren(false);
    }
    // The page being left is the one shown last, even when it has not finished coming in:
    // it goes from where it is, and older pages still on their way out go on as they were.
    const stage::DisplayObjectPtr outgoing
        = m_movie->parent() == m_topic.get() ? stage::DisplayObjectPtr(m_movie) : nullptr;
    m_movie = page;
    page->setCacheAsBitmap(true); // a slide or a fade then moves one image
    page->setAlpha(0);
    m_topic->addChild(page);
    page->setUp();

    auto& tweens = stage::tweens();
    const stage::Guard owner = m_player.guard();
    if (m_turnPage) {
        const double w = StageSize::screenW;
        const QString& clicked = m_player.buttonClicked();
        page->setX(clicked == QLatin1String("navNEXT") ? w
                : clicked == QLatin1String("navPREV")  ? -w
                                                       : 0);
        page->setAlpha(1);
        if (outgoing)
            tweens.to(outgoing, { .x = -page->x() }, SlideSeconds, stage::Ease::CubicInOut);
        tweens.to(page, { .x = 0.0 }, SlideSeconds, stage::Ease::CubicInOut, arrived(*page), owner);
        m_turnPage = false;
    } else {
        if (outgoing)
            tweens.to(outgoing, { .alpha = 0.0 }, FadeSeconds);
        tweens.to(page, { .alpha = 1.0 }, FadeSeconds, stage::Ease::QuadOut, arrived(*page), owner);
    }

    stage::Event init(QStringLiteral("INIT"));
    m_player.stageArrange(init);

    const QString chapter = pageid::className(pageid::chapterPageOf(pageId));
    if (auto* title = m_player.chaptTitle())
        title->gotoAndStop(chapter);
    if (auto* icon = m_player.chaptIcon())
        icon->gotoAndStop(chapter);
    if (pageid::chapterOf(pageId) == pageid::Chapter::Focus
        && m_player.lastPage() != pageid::FocusSelection)
        showTopicTitle(pageId);

    if (m_player.hasAudio())
        m_player.playAudio(pageId);
}

void PageLoader::showTopicTitle(const QString& pageId)
{
    // Set from the chapter's own label rather than moved from the frame shown now: a topic
    // opened while the selection page still fades in must not step twice.
    auto* title = m_player.chaptTitle();
    if (!title)
        return;
    const int base = title->frameOfLabel(pageid::className(pageid::FocusSelection));
    if (base > 0)
        title->gotoAndStop(base + pageid::topicNumber(pageId));
}

std::function<void()> PageLoader::arrived(const CoursePage& page)
{
    // Only the newest page's arrival ends the transition: a page that was left while it
    // still came in must neither cut away the page leaving nor free the bars.
    return [this, shown = &page] {
        if (m_movie.get() == shown)
            tweenCompleted();
    };
}

void PageLoader::tweenCompleted()
{
    if (pageid::chapterOf(m_clipPage) == pageid::Chapter::Focus
        && m_player.lastPage() == pageid::FocusSelection)
        showTopicTitle(m_clipPage);
    while (m_topic->numChildren() > 1)
        m_topic->removeChildAt(0);
    // At rest a page is drawn part by part: one image of it all would be painted anew, whole,
    // at every change, a list's scrolling included.
    m_movie->setCacheAsBitmap(false);
    m_movie->signal(CoursePage::PageReady);
    m_player.pageFree();
}

} // namespace course
