#include "FocusInfoPage.h"

#include "DesktopRuntime.h"
#include "EditorField.h"
#include "FitRules.h"
#include "FocusBand.h"
#include "FocusTextBlock.h"

#include "AudioManager.h"
#include "CoursePlayer.h"
#include "IndexMenu.h"
#include "StageSize.h"

#include "numbers.h"

#include <cmath>

#include <algorithm>

namespace course::focus {

namespace {
const QString MainBlock = QStringLiteral("txt");
const QString StepContainer = QStringLiteral("txt_");
const QString MainField = QStringLiteral("_txt");
const QString PageNumber = QStringLiteral("pageNumb");
} // namespace

FocusInfoPage::FocusInfoPage(const QString& symbol)
    : CoursePage(symbol)
{
}

std::uint32_t FocusInfoPage::steps() const
{
    return static_cast<std::uint32_t>(currentLabels().size());
}

void FocusInfoPage::onSetUp()
{
    cuesDone = 0;
    if (auto number = child<stage::Clip>(PageNumber); number && main)
        number->gotoAndStop(static_cast<int>(main->indexMenu()->getGroupItemNumb()));
    if (main)
        main->setNavigation(QStringLiteral("navNEXT"), true, false);
    on(ArrangeStage, this, &FocusInfoPage::stageArrange);
    on(CuePoint, this, &FocusInfoPage::animationStep);
    on(MediaStop, this, &FocusInfoPage::leavePage);
    on(AudioStop, this, &FocusInfoPage::audioDone);
    if (onDesktopRuntime()) {
        // The desktop runtime does not make the learner wait for the narration.
        stage::Event desktop(QStringLiteral("DESKTOP"));
        audioDone(desktop);
    }
    gotoAndStop(1);
}

void FocusInfoPage::animationStep(stage::Event& e)
{
    if (e.type() == CuePoint && main && main->speaker())
        cuesDone = main->speaker()->getCuePoint();
    auto container = child<stage::Container>(StepContainer);
    if (!container)
        return;
    const int shown = static_cast<int>(
        std::min<std::uint32_t>(cuesDone, static_cast<std::uint32_t>(container->numChildren())));
    for (int i = 0; i < shown; ++i)
        container->getChildAt(i)->setVisible(true);
}

void FocusInfoPage::leavePage(stage::Event&)
{
    if (auto number = getChildByName(PageNumber))
        number->setVisible(false);
}

void FocusInfoPage::audioDone(stage::Event&)
{
    if (main)
        main->activateNext(true);
}

void FocusInfoPage::stageArrange(stage::Event& e)
{
    if (!main || !main->headShape() || !main->footShape() || !main->chaptTitle())
        return;
    const FocusBand band = FocusBand::measure(*main, *this);
    const EditorField mainField = EditorField::take(*this, MainField);
    stage::TextFormat format = mainField.scaledFormat(band.scale);

    if (auto old = getChildByName(MainBlock))
        removeChild(old.get());
    txt = FocusTextBlock::getTextField(format, band.textW, mainField.text);
    txt->setPosition(band.text.x(), band.text.y());
    addChild(txt);

    if (steps() == 0)
        return;
    addChild(placeSteps(band, format));
    animationStep(e);
}

std::shared_ptr<stage::Container> FocusInfoPage::placeSteps(
    const FocusBand& band, stage::TextFormat& format)
{
    const double ph = band.picture.height(), m = band.margin;
    auto container = createAnimationSteps(format, band.textW);
    // Landscape: the column is as high as the picture. Portrait: the room under the main
    // text, one margin under the picture and one at the bottom.
    const double room
        = band.landscape ? ph - txt->height() : band.availH - ph - txt->height() - 2 * m;
    const std::int32_t g = stage::toI32((room - container->height()) / steps());
    if (g > 0) {
        setLineSpacing(*container, g, format);
    } else if (g < 0) {
        const double under = band.availH - ph - txt->height() - m;
        shrinkSteps(container, format, band.textW, room,
            band.landscape ? ph / (txt->height() + container->height())
                           : under / container->height());
        if (!band.landscape && container->height() + m < under)
            setMaxHeight(*container, stage::toU32(under + m), stage::toU32(band.availW));
    }
    return container;
}

void FocusInfoPage::shrinkSteps(std::shared_ptr<stage::Container>& container,
    stage::TextFormat& format, std::uint32_t width, double room, double factor)
{
    // With no room under the main text the factor is zero or negative (or not a number);
    // the size then stays at a legible minimum instead of wrapping round to billions. A
    // positive factor is taken as it is: a floor there would make the steps outgrow the room.
    format.size = factor > 0 && std::isfinite(factor)
        ? static_cast<int>(stage::toU32(format.size * factor))
        : MinStepSize;
    container = createAnimationSteps(format, width);
    const std::int32_t g = stage::toI32((room - container->height()) / steps());
    if (g > 0)
        setLineSpacing(*container, g, format);
    else if (g < 0 && room > 0 && StageSize::landscape())
        // The landscape column is as high as the picture: steps that still overflow it after
        // the shrink are scaled into it, never below it.
        setMaxHeight(*container, stage::toU32(room), width);
}

std::shared_ptr<stage::Container> FocusInfoPage::createAnimationSteps(
    stage::TextFormat& format, std::uint32_t width)
{
    if (auto old = getChildByName(StepContainer))
        removeChild(old.get());
    auto container = std::make_shared<stage::Container>();
    container->setName(StepContainer);
    std::uint32_t y = 0;
    for (std::uint32_t n = 1; n <= steps(); ++n) {
        const QString suffix = QStringLiteral("_%1").arg(n);
        const EditorField field = EditorField::take(*this, QStringLiteral("_txt") + suffix);
        auto block = FocusTextBlock::getTextField(format, width, field.text, suffix);
        block->setPosition(0, y);
        y = stage::toU32(y + block->height());
        container->addChild(block);
        block->setVisible(false);
    }
    if (txt)
        container->setPosition(txt->x(), txt->y() + txt->height());
    return container;
}

void FocusInfoPage::setLineSpacing(
    stage::Container& container, std::int32_t gap, const stage::TextFormat& format)
{
    const double half = format.size / 2.0;
    if (gap > half)
        gap = stage::toI32(half);
    std::uint32_t y = stage::toU32(gap);
    for (const auto& block : container.children()) {
        block->setY(y);
        y = stage::toU32(y + block->height() + gap);
    }
}

} // namespace course::focus
