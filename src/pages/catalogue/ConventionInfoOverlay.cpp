#include "ConventionInfoOverlay.h"

#include "CatalogueBars.h"
#include "CoursePage.h"
#include "CoursePlayer.h"
#include "PageIds.h"
#include "Proportional.h"
#include "Scrolling.h"
#include "StageSize.h"

#include "artwork/ArtworkLibrary.h"
#include "display/Shape.h"
#include "events/InputEvents.h"

#include <cmath>

namespace course {

using catalogue::whole;

namespace {
enum class Face { Regular, Bold, Italic };

struct Block {
    const char* key;
    Face face;
    double size; // times the base size
    int gap; // pixels; -1 for the base size
};

// The title block, the publication data and the preamble, top to bottom.
const Block Blocks[] = {
    { "info_part0a", Face::Bold, 1.2, 10 },
    { "info_part0b", Face::Italic, 0.75, -1 },
    { "info_part1", Face::Bold, 1.5, -1 },
    { "info_part2a", Face::Bold, 1.1, 0 },
    { "info_part2b", Face::Bold, 1.1, 0 },
    { "info_part2c", Face::Bold, 1.1, 0 },
    { "info_part2d", Face::Bold, 1.1, -1 },
    { "info_part2e", Face::Regular, 1, -1 },
    { "info_part3", Face::Italic, 1, -1 },
    { "info_part4", Face::Regular, 1, -1 },
    { "info_part5", Face::Regular, 1, -1 },
    { "info_part6", Face::Regular, 1, -1 },
    { "info_part7", Face::Regular, 1, -1 },
    { "info_part8", Face::Regular, 1, -1 },
    { "info_part9", Face::Regular, 1, -1 },
    { "info_part10", Face::Italic, 1, -1 },
    { "info_part11", Face::Bold, 1, -1 },
};
} // namespace

const QStringList& ConventionInfoOverlay::blockKeys()
{
    static const QStringList keys = [] {
        QStringList k;
        for (const Block& b : Blocks)
            k << QLatin1String(b.key);
        return k;
    }();
    return keys;
}

ConventionInfoOverlay::ConventionInfoOverlay()
    : stage::Clip(pageid::className(pageid::CatalogueInfo))
{
}

ConventionInfoOverlay::~ConventionInfoOverlay()
{
    scrolling.reset();
}

void ConventionInfoOverlay::setUp()
{
    holder = std::make_shared<stage::Container>();
    // The overlay lies in the A-Z page, which lies in the course player's page container.
    stage::Container* page = parent();
    stage::Container* topic = page ? page->parent() : nullptr;
    main = topic ? dynamic_cast<CoursePlayer*>(topic->parent()) : nullptr;
    stage::Event init(QStringLiteral("INIT"));
    stageArrange(init);
    on(CoursePage::ArrangeStage, this, &ConventionInfoOverlay::stageArrange);
    gotoAndStop(1);
}

void ConventionInfoOverlay::stageArrange(stage::Event&)
{
    const auto bars = catalogue::barsOf(main);
    if (!bars)
        return;
    const auto [head, foot, margin, band, W, H] = *bars;

    if (holder->numChildren() > 0) {
        removeChild(holder.get());
        scrolling.reset();
        holder = std::make_shared<stage::Container>();
    }
    holder->setName(QStringLiteral("holder"));

    // Opaque, and it takes every tap in the band: nothing of the page beneath reacts.
    auto background = stage::Shape::rect(QRectF(0, head, W, band), Qt::white);
    background->setName(QStringLiteral("background"));

    auto& library = stage::ArtworkLibrary::instance();
    auto watermark = library.create(QStringLiteral("InfoIcon"));
    watermark->setName(QStringLiteral("watermark"));
    watermark->setAlpha(0.1);
    watermark->setMouseEnabled(false);
    if (W > H)
        setHeightProportional(*watermark, band);
    else
        setWidthProportional(*watermark, W);
    watermark->setPosition((W - watermark->width()) / 2, head + (band - watermark->height()) / 2);

    auto arrow = library.create(QStringLiteral("ArrowBack"));
    arrow->setName(QStringLiteral("backArrow"));
    setHeightProportional(*arrow, foot);
    arrow->setPosition(W - margin, head);
    arrow->on(stage::PointerEvent::Click, this, &ConventionInfoOverlay::goBack);

    m_text = std::make_shared<stage::Container>();
    m_text->setName(QStringLiteral("text"));
    m_text->setPosition(0, head);

    holder->addChild(background);
    holder->addChild(watermark);
    holder->addChild(m_text);
    holder->addChild(arrow);
    addChild(holder);

    const double b = head / 3.5;
    const std::uint32_t width = whole(W - margin - arrow->width());
    std::uint32_t y = whole(head / 2.0);
    for (const Block& block : Blocks) {
        stage::TextFormat f;
        f.font = QStringLiteral("Roboto");
        f.size = static_cast<int>(std::trunc(block.size * b));
        f.bold = block.face == Face::Bold;
        f.italic = block.face == Face::Italic;
        f.color = Qt::black;
        const std::uint32_t gap = block.gap < 0 ? whole(b) : static_cast<std::uint32_t>(block.gap);
        y = createText(*m_text, QLatin1String(block.key), f, margin, y, width, gap);
    }
    // Behind the blocks: a press anywhere on the text starts a pan.
    m_text->addChildAt(stage::Shape::rect(QRectF(0, 0, W, y), Qt::white, 0.001), 0);

    scrolling
        = std::make_unique<Scrolling>(holder, m_text, static_cast<std::uint32_t>(W), band, true);
}

std::uint32_t ConventionInfoOverlay::createText(stage::Container& container, const QString& key,
    const stage::TextFormat& format, std::uint32_t x, std::uint32_t y, std::uint32_t width,
    std::uint32_t gap)
{
    auto block = std::make_shared<stage::TextBox>();
    block->setName(key);
    block->setDefaultFormat(format);
    block->setWordWrap(true);
    block->setBoxWidth(width);
    block->setAutoSize(stage::AutoSize::Left);
    block->setMouseEnabled(false);
    block->setHtml(screenText.getString(key));
    block->setPosition(x, y);
    container.addChild(block);
    return whole(y + block->textHeight() + gap);
}

void ConventionInfoOverlay::goBack(stage::Event&)
{
    // The page removes this overlay while the signal runs: it is the last thing done here.
    signal(HideInfo);
}

} // namespace course
