#pragma once

#include "CoursePage.h"

#include <cstdint>

namespace stage {
class TextBox;
}

namespace course {

class QuizAnswerChoice;

/// The design of the fifteen quiz questions: the question text, a picture, the answer widget
/// `action`, the mark `feedback` beside the chosen answer, and the counters of the question's
/// position in the run (`questNumb`) and of the right answers so far (`scorePnts`). The first
/// answer is judged at once, recorded as the entry's work state, and lets the learner go on.
class QuizQuestionPage : public CoursePage {
public:
    static inline const QString HeaderText = QStringLiteral("HeaderText");

    explicit QuizQuestionPage(const QString& symbol);

    /// The number of the right answer button, from the current index entry.
    std::uint32_t solution = 0;

    void pageReady(stage::Event& e);
    void leavePage(stage::Event& e);
    void gotoNextPage(stage::Event& e);
    void actionDone(stage::Event& e);
    void stageArrange(stage::Event& e);

    /// The question text as laid out last; null before the first layout.
    stage::TextBox* headText() const { return m_headText.get(); }
    QuizAnswerChoice* answers() const;

protected:
    void onSetUp() override;

private:
    struct Band {
        double W, H, head, foot, m, cw, ah;
        double right; ///< landscape: where the answers end, clear of the next strip
        bool landscape;
    };
    stage::Clip* clip(const char* name) const;
    void placeCounters(Band& b);
    void placeWidget(const Band& b, int lines, int s0);
    void placePicture(const Band& b, int lines, int s);
    void placeQuestion(const Band& b, int s);
    void placeMark(const Band& b);

    std::shared_ptr<stage::TextBox> m_headText;
};

} // namespace course
