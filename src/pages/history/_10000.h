#pragma once

#include "CoursePage.h"

#include <QStringList>

#include <cstdint>

namespace stage {
class PointerEvent;
} // namespace stage

namespace course {

class HistoryTimeline;

/// The history chapter: nine milestone sub-pages side by side on one row, one screen width
/// each, paged in place by the next strip, the timeline strip's magnifier and a drag of the
/// row. It plays the narration of the narrated sub-pages and shows the next arrow only when
/// the learner may go on; it never leaves itself.
class _10000 : public CoursePage {
public:
    static constexpr std::uint32_t Count = 9;
    static inline const QString Swipe = QStringLiteral("SWIPE");
    static inline const QString Init = QStringLiteral("INIT");

    _10000();

    /// The sub-page shown, 1 to 9; the timeline strip writes it when its magnifier drops.
    std::uint32_t currentPage = 1;

    void stageArrange(stage::Event& e);
    void changePage(stage::Event& e);
    void tweenCompleted();
    void audioDone(stage::Event& e);
    void startSwipe(stage::PointerEvent& e);
    void doSwipe();
    void endSwipe(stage::PointerEvent& e);
    /// Stops a slide of the row and the magnifier where they are: a press on either takes
    /// over from it.
    void holdSlide();
    stage::DisplayObjectPtr createPage(std::uint32_t x, const QString& id);

    /// The sub-page that a row resting at x shows after a drop: the nearest one, the lower
    /// of two at the same distance, always 1 to 9.
    static std::uint32_t snapPage(double rowX, double screenW);

    HistoryTimeline* timeline() const;
    stage::Clip* pagecount() const;
    stage::Container* pages() const { return m_pages.get(); }
    const QStringList& audios() const { return m_audios; }
    bool waitingForNarration() const;
    bool dragging() const { return m_dragging; }

protected:
    void onSetUp() override;

private:
    /// Whether this page is still the one the course player shows: completions, ticks and
    /// strip signals that arrive after a jump must not touch the arrow or the narration.
    bool shown() const;
    void buildRow(double W, double band, double head);
    void moveRow(const QString& trigger);
    void startNarration();
    void endDrag();
    void cancelDrags();
    void hideHand();

    std::shared_ptr<stage::Container> m_pages;
    QStringList m_audios;
    bool m_dragging = false;
    double m_screenW = 0;
};

} // namespace course
