#pragma once

#include "ScreenText.h"
#include "StageSize.h"

#include "display/Clip.h"
#include "display/Shape.h"

namespace stage {
class Event;
class GestureEvent;

} // namespace stage

namespace course {

class CoursePlayer;

/// Where the current zoom gesture began: the base scale, the display point and where that
/// point lay in the course player, in percent of its displayed size.
struct ZoomProps {
    double baseW = 1, baseH = 1;
    double posiX = 0, posiY = 0;
    double zoomX = 0, zoomY = 0;
};

/// The root of the course's display: it measures the screen, paints a black band under the
/// iOS status bar, masks the course player and turns every change of the display's size into
/// one "ARRANGE_STAGE". On touch devices it turns swipes into page turns and lets the learner
/// zoom and pan the whole view, with a hint banner while zoomed and a touch blocker during
/// gestures.
class AppRoot : public stage::Clip {
public:
    static inline const QString ResetZoom = QStringLiteral("RESET_ZOOM");
    static inline const QString CheckSwipe = QStringLiteral("CHECK_SWIPE");
    static inline const QString DragStart = QStringLiteral("DRAG_START");
    static inline const QString DragStop = QStringLiteral("DRAG_STOP");
    static constexpr double BlockerReleaseMs = 250;

    AppRoot();
    ~AppRoot() override;

    /// Runs once, when the root is first shown, before the course player's own set-up.
    void setUp();

    CoursePlayer* screen() const;
    stage::DisplayObject* iOS7() const { return m_band.get(); }
    stage::DisplayObject* crop() const { return m_crop.get(); }
    stage::DisplayObject* zoomHint() const { return m_zoomHint.get(); }
    stage::DisplayObject* mouseLock() const { return m_mouseLock.get(); }
    const ZoomProps& zoomProps() const { return m_zoom; }
    const QString& swipeAction() const { return m_swipeAction; }
    const ScreenText& screenText() const { return m_screenText; }

    /// The banner's font size for a display width: width × 1.5 / 76, within 16 to 25.
    static int hintFontSize(std::uint32_t screenW, int textLength);

private:
    void scale(stage::Event& e);
    void placeScreen();
    void resetZoom(stage::Event& e);
    void checkSwipe(stage::Event& e);
    void lockSwipe(stage::Event& e);
    void onSwipe(stage::GestureEvent& e);
    void onZoom(stage::GestureEvent& e);
    void onPan(stage::GestureEvent& e);
    void reanchor();
    void showPanHint();
    void removeHint();
    void putUpBlocker();
    void lockMouse(stage::Event& e);
    void hideMouseLock();
    void freeMouse();

    StageSize m_stageSize;
    ScreenText m_screenText;
    std::shared_ptr<stage::Shape> m_band;
    std::shared_ptr<stage::Shape> m_crop;
    std::shared_ptr<stage::Container> m_zoomHint;
    std::shared_ptr<stage::Container> m_mouseLock;
    ZoomProps m_zoom;
    QString m_swipeAction;
    bool m_setUp = false;
};

} // namespace course
