#include "ArticleCataloguePage.h"

#include "CatalogueBars.h"
#include "ConventionInfoOverlay.h"

#include "CoursePlayer.h"
#include "PageIds.h"
#include "Proportional.h"
#include "Scrolling.h"
#include "SoftKeyboard.h"
#include "StageSize.h"
#include "WebLinkOpener.h"

#include "artwork/ArtworkLibrary.h"
#include "artwork/Registry.h"
#include "display/Button.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextBox.h"
#include "events/InputEvents.h"

#include <cmath>

namespace course {

using catalogue::whole;

namespace {
const QColor Grey(0xA2A6AB);

stage::TextFormat format(
    const QString& font, double size, const QColor& color, bool bold = false, bool italic = false)
{
    stage::TextFormat f;
    f.font = font;
    f.size = static_cast<int>(std::trunc(size));
    f.color = color;
    f.bold = bold;
    f.italic = italic;
    return f;
}

std::shared_ptr<stage::TextBox> textField(const QString& name, const stage::TextFormat& f)
{
    auto t = std::make_shared<stage::TextBox>();
    t->setName(name);
    t->setDefaultFormat(f);
    t->setMouseEnabled(false);
    return t;
}
} // namespace

ArticleCataloguePage::ArticleCataloguePage()
    : CoursePage(pageid::className(pageid::Catalogue))
{
}

ArticleCataloguePage::~ArticleCataloguePage()
{
    // The list's controller listens on the list: it goes first.
    scrolling.reset();
}

void ArticleCataloguePage::onSetUp()
{
    auto noWeb = getChildByName(QStringLiteral("noWeb"));
    if (noWeb)
        noWeb->setVisible(false);
    itemList = &verdania.getItemList();
    m_opener = std::make_unique<WebLinkOpener>(*this, pageid::Catalogue, noWeb, main);
    holder = std::make_shared<stage::Container>();
    search = std::make_shared<stage::Container>();
    scroller = std::make_shared<stage::Container>();
    scrollPosi = 0;
    textFilter.clear();
    on(ArrangeStage, this, &ArticleCataloguePage::stageArrange);
}

void ArticleCataloguePage::internetStatus(stage::Event& e)
{
    m_opener->internetStatus(e);
}

void ArticleCataloguePage::hideWebView(stage::Event& e)
{
    m_opener->hideWebView(e);
}

void ArticleCataloguePage::hideErrMsg(stage::Event& e)
{
    m_opener->hideErrMsg(e);
}

void ArticleCataloguePage::stageArrange(stage::Event& e)
{
    if (infoClip)
        infoClip->signal(ArrangeStage);
    const auto bars = catalogue::barsOf(main);
    if (!bars)
        return;
    const auto [head, foot, margin, band, W, H] = *bars;
    const std::uint32_t u = whole(0.9 * head);

    hideWebView(e);

    // An input still open (the screen turned while the learner typed) goes on in the new
    // bar with what has been typed; only its end applies the text to the list.
    const std::shared_ptr<SoftKeyboard> typing = keyboard;
    if (holder->numChildren() > 0) {
        scrollPosi = scroller->y();
        holder->removeChild(search.get());
        removeChild(holder.get());
        scrolling.reset();
        holder = std::make_shared<stage::Container>();
        search = std::make_shared<stage::Container>();
    }
    search = searchBar(margin, head, u);
    if (typing && keyboard && keyboard != typing)
        keyboard->carryOn(*typing);
    const double S = 1.25 * u;
    scroller = std::make_shared<stage::Container>();
    scroller->setName(QStringLiteral("scroller"));
    scroller->setY(head + S);

    auto info = stage::ArtworkLibrary::instance().create(QStringLiteral("InfoIcon"));
    info->setName(QStringLiteral("infoButton"));
    setHeightProportional(*info, u);
    info->setPosition(W - margin - info->width() / 1.25, head + (S - info->height()) / 2);
    info->on(stage::PointerEvent::Click, this, &ArticleCataloguePage::showInfo);

    holder->setName(QStringLiteral("holder"));
    // White under the whole band, also below a short list: the list ends, the page does not.
    holder->addChild(stage::Shape::rect(QRectF(0, head, W, band), Qt::white));
    holder->addChild(scroller);
    holder->addChild(search);
    holder->addChild(info);
    addChildAt(holder, 0);

    const std::uint32_t V = whole(band - S);
    createVerdania(*scroller, static_cast<std::uint32_t>(W), V, 0.9 * head, margin);
    const bool bar = scroller->height() > band - S;
    scrolling
        = std::make_unique<Scrolling>(holder, scroller, static_cast<std::uint32_t>(W), V, bar);
    if (scrollPosi != 0)
        scrolling->restoreScrollPosi(scrollPosi);
}

std::shared_ptr<stage::Container> ArticleCataloguePage::searchBar(
    std::uint32_t margin, std::uint32_t top, std::uint32_t u)
{
    const double W = StageSize::screenW;
    auto bar = std::make_shared<stage::Container>();
    bar->setName(QStringLiteral("searchBar"));
    bar->addChild(stage::Shape::rect(QRectF(0, 0, W, 1.25 * u), Qt::white));

    auto box = std::make_shared<stage::Shape>();
    box->setName(QStringLiteral("searchBox"));
    box->addRoundRect(QRectF(0, 0, W - 2.0 * margin - u, u / 1.25), u / 1.25, u / 1.25,
        stage::solid(Qt::white), { 2, Grey });
    box->setPosition(margin, whole(u / 4.0));
    bar->addChild(box);
    const double bw = box->width(), bh = box->height();

    auto& library = stage::ArtworkLibrary::instance();
    const std::uint32_t s = whole(bh / 1.5);
    auto magnifier = library.create(QStringLiteral("SearchIcon"));
    magnifier->setName(QStringLiteral("magnifier"));
    magnifier->setWidth(s);
    magnifier->setHeight(s);
    magnifier->setPosition(whole(margin + (bh - s) / 2), whole(box->y() + (bh - s) / 2));
    magnifier->setMouseEnabled(false);
    bar->addChild(magnifier);

    auto clear = std::make_shared<stage::Button>();
    clear->setName(QStringLiteral("clearButton"));
    auto clearLook = [&library, bh] {
        auto look = library.create(QStringLiteral("ClearIcon"));
        look->setWidth(bh);
        look->setHeight(bh);
        return look;
    };
    clear->setUpState(clearLook());
    clear->setOverState(clearLook());
    clear->setDownState(clearLook());
    clear->setPosition(whole(margin + bw - bh), box->y());
    clear->on(stage::PointerEvent::Click, this, &ArticleCataloguePage::resetSearchText);
    bar->addChild(clear);

    const double fontSize = whole(u / 2.25);
    auto hint = textField(QStringLiteral("EnterText"),
        format(QStringLiteral("Verdana"), fontSize, Grey, false, true));
    hint->setWordWrap(false);
    hint->setAutoSize(stage::AutoSize::Left);
    hint->setText(screenText.getString(QStringLiteral("txt_search")));
    hint->setPosition(
        whole(magnifier->x() + 1.25 * s), whole(box->y() + (bh - hint->textHeight()) / 2.25));
    hint->setVisible(textFilter.isEmpty());
    bar->addChild(hint);

    const stage::TextFormat filterFormat = format(QStringLiteral("Verdana"), fontSize, Qt::black);
    auto filter = textField(QStringLiteral("TextFilter"), filterFormat);
    filter->setWordWrap(false);
    filter->setAutoSize(stage::AutoSize::None);
    filter->setBoxSize(whole(bw - 3.0 * s), bh);
    filter->setPosition(hint->x(), hint->y());
    // Plain text: a typed "<" is a character, never the start of markup.
    filter->setText(textFilter);
    filter->on(SoftKeyboard::UserInput, this, &ArticleCataloguePage::updateSearchText);
    bar->addChild(filter);

    bar->setY(top);
    stage::Stage* root = stage() ? stage() : stage::Stage::current();
    keyboard = std::make_shared<SoftKeyboard>(root, QPointF(0, top), filter, filterFormat,
        stage::device::TextInput::KeyboardType::Default,
        stage::device::TextInput::ReturnKeyLabel::Done, clear, hint);
    bar->addChild(keyboard);
    return bar;
}

bool ArticleCataloguePage::showItem(std::uint32_t index) const
{
    return m_search ? m_search->showItem(index) : true;
}

namespace {
struct RowFormats {
    stage::TextFormat label, title, heading;
    explicit RowFormats(double f)
        : label(format(QStringLiteral("Roboto"), 0.75 * f, QColor(0x0000FF)))
        , title(format(QStringLiteral("Roboto"), f, Qt::black))
        , heading(format(QStringLiteral("Roboto"), f, Qt::black, true))
    {
    }
};
} // namespace

ArticleCataloguePage::RowParts& ArticleCataloguePage::rowParts(
    std::uint32_t i, const RowGeometry& g, double c)
{
    RowParts& parts = m_rows[i];
    if (parts.row)
        return parts;
    const RowFormats formats(g.r / 2.25);
    const ArticleItem& item = (*itemList)[i];
    const QString index = QString::number(i);
    const bool heading = item.art.isEmpty();
    const std::uint32_t t = whole(2.0 * g.margin + c);
    const double right = static_cast<double>(g.width) - 30;

    if (!heading) {
        parts.label = textField(QStringLiteral("art") + index, formats.label);
        parts.label->setWordWrap(false);
        parts.label->setAutoSize(stage::AutoSize::Left);
        parts.label->setHtml(item.art);
    }
    parts.title
        = textField(QStringLiteral("txt") + index, heading ? formats.heading : formats.title);
    parts.title->setWordWrap(true);
    parts.title->setAutoSize(stage::AutoSize::Left);
    parts.title->setBoxWidth(heading ? right - g.margin : right - g.margin - t);
    // Titles are plain text: a character's position in `tit` is its place on the screen.
    parts.title->setText(item.tit);
    parts.title->setX(heading ? g.margin : t);
    const double th = parts.title->textHeight();
    parts.height = th > g.r ? 1.2 * th : g.r;

    const QRectF box(0, 0, right - g.margin, parts.height);
    auto face = stage::Shape::rect(box, Qt::white, 0.001);
    if (!item.url.isEmpty()) {
        auto row = std::make_shared<ScrollRow>(
            face, face, stage::Shape::rect(box, QColor(0xF4F3F9)), face);
        row->on(Scrolling::ButtonClick, this, &ArticleCataloguePage::openLink);
        parts.row = row;
    } else {
        parts.row = face;
    }
    parts.row->setName(index);
    return parts;
}

void ArticleCataloguePage::createVerdania(stage::Container& content, std::uint32_t width,
    std::uint32_t visibleHeight, double baseRowHeight, std::uint32_t margin)
{
    m_search = std::make_unique<ArticleSearch>(verdania, textFilter);
    const std::uint32_t n = std::max<std::uint32_t>(1, whole(visibleHeight / baseRowHeight));
    const double r = static_cast<double>(visibleHeight) / n;
    m_rowHeight = r;
    const double f = r / 2.25;
    const RowGeometry geometry { r, width, margin };
    if (!(geometry == m_rowGeometry)
        || m_rows.size() != static_cast<std::size_t>(itemList->size())) {
        m_rows.assign(itemList->size(), RowParts {});
        m_rowGeometry = geometry;
    }

    // The number column is as wide as a two-digit label.
    stage::TextBox probe;
    probe.setDefaultFormat(RowFormats(f).label);
    probe.setAutoSize(stage::AutoSize::Left);
    probe.setHtml((*itemList)[15].art);
    const double c = probe.textWidth();

    double y = 0;
    bool any = false;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(itemList->size()); ++i) {
        if (!showItem(i))
            continue;
        any = true;
        RowParts& parts = rowParts(i, geometry, c);
        const double h = parts.height;
        if (auto* row = dynamic_cast<ScrollRow*>(parts.row.get()))
            row->showLook(ScrollRow::Look::Up);
        parts.row->setPosition(margin, y);
        content.addChild(parts.row);
        parts.title->setY(y + (h - parts.title->textHeight()) / 2 - 3);
        content.addChild(parts.title);
        if (parts.label) {
            parts.label->setPosition(margin + c - parts.label->width(),
                parts.title->y() + 0.25 * parts.label->textHeight());
            content.addChild(parts.label);
        }
        y += h;
    }

    if (!textFilter.isEmpty()) {
        if (any) {
            textMarkers();
        } else {
            auto message = textField(QStringLiteral("notFound"),
                format(QStringLiteral("Roboto"), f, Qt::black, false, true));
            message->setWordWrap(true);
            message->setAutoSize(stage::AutoSize::Left);
            message->setBoxWidth(static_cast<double>(width) - 2.0 * margin);
            message->setHtml(screenText.getString(QStringLiteral("not_found")));
            message->setPosition(margin, 0);
            content.addChild(message);
        }
    }
    const double contentH = content.numChildren() > 0 ? content.getBounds(&content).bottom() : 0;
    content.addChildAt(
        stage::Shape::rect(QRectF(0, 0, width, std::max(0.0, contentH)), Qt::white), 0);
}

void ArticleCataloguePage::textMarkers()
{
    if (!scroller || !m_search)
        return;
    const QList<SearchMarker> hits = m_search->markers();
    if (auto old = scroller->getChildByName(QStringLiteral("Markers")))
        scroller->removeChild(old.get());
    if (hits.isEmpty())
        return;
    auto layer = std::make_shared<stage::Container>();
    layer->setName(QStringLiteral("Markers"));
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    const QBrush yellow = stage::solid(QColor(0xFFFF00));
    for (const SearchMarker& m : hits) {
        const QString index = QString::number(m.numb);
        auto marker = std::make_shared<stage::Shape>();
        marker->setMouseEnabled(false);
        if (m.from >= 0) {
            auto field = scroller->child<stage::TextBox>(QStringLiteral("txt") + index);
            if (!field)
                continue;
            const auto first = field->charBoundaries(m.from);
            const auto last = field->charBoundaries(m.to);
            if (!first || !last)
                continue;
            if (first->top() == last->top()) {
                marker->addRect(QRectF(first->left(), first->top(), last->right() - first->left(),
                                    last->height()),
                    yellow);
            } else {
                // A hit over a line break: one run per line.
                QRectF run = *first;
                for (int k = m.from + 1; k <= m.to; ++k) {
                    const auto box = field->charBoundaries(k);
                    if (!box)
                        continue;
                    if (box->top() == run.top()) {
                        run.setWidth(run.width() + box->width());
                    } else {
                        marker->addRect(run, yellow);
                        run = *box;
                    }
                }
                marker->addRect(run, yellow);
            }
            marker->setPosition(field->x(), field->y());
        } else {
            auto field = scroller->child<stage::TextBox>(QStringLiteral("art") + index);
            if (!field)
                continue;
            const int count = static_cast<int>(field->text().size());
            const auto first = field->charBoundaries(0);
            const auto last = field->charBoundaries(count - 1);
            if (!first || !last)
                continue;
            marker->addRect(
                QRectF(0, first->top(), last->right() - first->left(), last->height()), yellow);
            marker->setPosition(field->x(), field->y());
        }
        layer->addChild(marker);
    }
    scroller->addChildAt(layer, 0);
}

void ArticleCataloguePage::updateSearchText(stage::Event& e)
{
    auto field = search ? search->child<stage::TextBox>(QStringLiteral("TextFilter")) : nullptr;
    if (!field)
        return;
    const QString typed = field->text();
    if (foldCase(typed) == foldCase(textFilter))
        return;
    textFilter = typed;
    stageArrange(e);
    if (scrolling)
        scrolling->passOverPressNow(); // the press that ended the input, if one did
}

void ArticleCataloguePage::resetSearchText(stage::Event& e)
{
    if (search) {
        if (auto field = search->child<stage::TextBox>(QStringLiteral("TextFilter")))
            field->setText(QString());
        if (auto hint = search->getChildByName(QStringLiteral("EnterText")))
            hint->setVisible(true);
    }
    textFilter.clear();
    stageArrange(e);
}

void ArticleCataloguePage::showInfo(stage::Event&)
{
    if (infoClip)
        return;
    auto overlay = stage::Registry::instance().create<ConventionInfoOverlay>(
        pageid::className(pageid::CatalogueInfo));
    if (!overlay)
        return;
    overlay->setName(OverlayName);
    overlay->on(HideInfoSignal, this, &ArticleCataloguePage::hideInfo);
    addChild(overlay);
    infoClip = overlay;
    overlay->setUp();
}

void ArticleCataloguePage::hideInfo(stage::Event&)
{
    if (!infoClip)
        return;
    // The overlay may be the one raising the signal: nothing of it is touched once removed.
    const std::shared_ptr<ConventionInfoOverlay> overlay = std::move(infoClip);
    infoClip.reset();
    overlay->off(HideInfoSignal, this, &ArticleCataloguePage::hideInfo);
    removeChild(overlay.get());
}

void ArticleCataloguePage::openLink(stage::Event&)
{
    if (!scrolling)
        return;
    bool ok = false;
    const std::uint32_t index = scrolling->lastClicked.toUInt(&ok);
    if (!ok || index >= static_cast<std::uint32_t>(itemList->size()))
        return;
    const QString& url = (*itemList)[index].url;
    if (!url.isEmpty())
        m_opener->internet().testURL(url);
}

} // namespace course
