#pragma once

#include "display/Clip.h"
#include "events/Event.h"

namespace course {

class CoursePlayer;

/// A page the course player makes from its page id: bound to the artwork of its class name,
/// set up once it lies in the player's page container, laid out on every "ARRANGE_STAGE".
class CoursePage : public stage::Clip {
public:
    static inline const QString ArrangeStage = QStringLiteral("ARRANGE_STAGE");
    static inline const QString MediaStop = QStringLiteral("MEDIA_STOP");
    static inline const QString PageReady = QStringLiteral("PAGE_READY");
    static inline const QString CuePoint = QStringLiteral("CUE_POINT");
    static inline const QString AudioStop = QStringLiteral("AUDIO_STOP");
    static inline const QString NextPage = QStringLiteral("NEXT_PAGE");

    explicit CoursePage(const QString& symbol);
    CoursePage() = default;

    /// Runs once, when the page lies in the page container: takes `main` and registers the
    /// page's handlers. Completes before the page's first "ARRANGE_STAGE".
    void setUp();

protected:
    /// The page's own set-up; `main` is known by then.
    virtual void onSetUp() { }
    /// The course player, the parent of the page's container.
    CoursePlayer* main = nullptr;
};

/// A page with an overlay that Back and Home close first (the A-Z page's preamble).
class InfoOverlayHost {
public:
    virtual ~InfoOverlayHost() = default;
    virtual void hideInfo(stage::Event& e) = 0;
};

/// The answer widget of an answer page: its part `action`. The player calls `evalAction` when
/// the next strip is tapped on an "action" entry; it must lead through its page to the next page.
class AnswerWidget {
public:
    virtual ~AnswerWidget() = default;
    virtual void evalAction() = 0;
};

} // namespace course
