#pragma once

#include "CoursePage.h"

#include "display/Clip.h"

#include <cstdint>

namespace course::focus {

/// The answer widget of the focus questions, the part `action` of a question page: two
/// answer buttons `btn1` and `btn2` (frame 1 not chosen, frame 2 chosen), each holding an
/// `AnswerMark`. A tap chooses and sends "SELECTED" on the widget; the page then judges the
/// choice through `rightAnswer`, which marks the buttons.
class TwoButtonChoice : public stage::Clip, public AnswerWidget {
public:
    static inline const QString Selected = QStringLiteral("SELECTED");
    /// The opacity of the answer not chosen after a right choice: faded, yet its ink on the
    /// white face keeps a contrast above 4.5:1 over the page (a quarter gave 1.7:1).
    static constexpr double DimmedAlpha = 0.65;

    /// Bound to the symbol `symbol`: each question has its own artwork for its answers.
    explicit TwoButtonChoice(const QString& symbol = QStringLiteral("TwoButtonChoice"));

    /// The number of the chosen button; 0 until a tap.
    std::uint32_t choice = 0;

    void singleChoice(stage::Event& e);
    /// Marks the right button "OK" and a wrongly chosen one "NOK", or dims the other button
    /// after a right choice; whether the choice is the solution.
    bool rightAnswer(std::uint32_t solution);
    /// Stops taking taps; frames and choice stay.
    void inactive();
    /// Asks the page to go on: "NEXT_PAGE" on the widget, whether or not a choice was made.
    void evalAction() override;

    stage::Clip* button(int n) const;

private:
    void setUp();
};

} // namespace course::focus
