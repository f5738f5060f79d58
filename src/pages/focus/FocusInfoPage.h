#pragma once

#include "CoursePage.h"

#include "display/Container.h"
#include "display/TextBox.h"

#include <cstdint>
#include <memory>

namespace course::focus {

struct FocusBand;

/// The narrated info page of the focus topics: a picture, a main text and, on some pages,
/// two to four step texts that come into view one per cue point of the narration. It shows
/// the next arrow when the narration ends. One design for 36 pages, bound to the artwork of
/// the page's own symbol; the number of steps is the number of frame labels there.
class FocusInfoPage : public CoursePage {
public:
    /// The size the steps take when no room at all is left under the main text (a shrink
    /// factor of zero or below): a legible, finite size.
    static constexpr int MinStepSize = 9;

    explicit FocusInfoPage(const QString& symbol);

    void animationStep(stage::Event& e);
    void leavePage(stage::Event& e);
    void audioDone(stage::Event& e);
    void stageArrange(stage::Event& e);
    /// A new step container "txt_" at the main text's foot, not yet added to the page; the
    /// page's old one is removed.
    std::shared_ptr<stage::Container> createAnimationSteps(
        stage::TextFormat& format, std::uint32_t width);
    /// Spreads the steps by `gap`, capped at half the font size.
    static void setLineSpacing(
        stage::Container& container, std::int32_t gap, const stage::TextFormat& format);

    /// The number of steps: the frame labels of the page's artwork.
    std::uint32_t steps() const;
    /// Cue points passed so far on this visit.
    std::uint32_t cuesDone = 0;
    /// The main text block of the last layout.
    std::shared_ptr<stage::Container> txt;

protected:
    void onSetUp() override;

private:
    /// Builds the steps under the main text and spreads them, or shrinks them to the room.
    std::shared_ptr<stage::Container> placeSteps(const FocusBand& band, stage::TextFormat& format);
    void shrinkSteps(std::shared_ptr<stage::Container>& container, stage::TextFormat& format,
        std::uint32_t width, double room, double shrinkRoom);
};

} // namespace course::focus
