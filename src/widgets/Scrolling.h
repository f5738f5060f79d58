#pragma once

#include "display/Button.h"
#include "display/Container.h"
#include "events/Object.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace stage {
class PointerEvent;
class Shape;
class Stage;
} // namespace stage

namespace course {

/// A tappable row of a scrolling list. It keeps its four looks aside and shows only its up
/// look, which the scrolling controller swaps: the down look while a finger rests on the
/// row, the hit look once the finger has moved away, the over look at a tap. So the row
/// never changes its look by itself.
class ScrollRow : public stage::Button {
public:
    enum class Look { Up, Over, Down, Hit };
    ScrollRow(stage::DisplayObjectPtr up, stage::DisplayObjectPtr over,
        stage::DisplayObjectPtr down, stage::DisplayObjectPtr hit);
    /// Shows `look` as the row's up look.
    void showLook(Look look);
    Look shownLook() const { return m_shown; }
    const stage::DisplayObjectPtr& look(Look look) const { return m_looks[static_cast<int>(look)]; }

private:
    stage::DisplayObjectPtr m_looks[4];
    Look m_shown = Look::Up;
};

/// The vertical scrolling controller of a list or a long text: it moves a content container
/// within a view of fixed height by a pan that follows the finger (or the mouse) and coasts on
/// after a quick flick, by a scroll bar (a track, a thumb and a strip beneath them that jumps
/// the thumb to the pressed point), and by the mouse wheel. It tells a tap on a `ScrollRow`
/// from a pan and reports it as "BUTTON_CLICK" on the row.
///
/// A plain object, not shown: it adds the bar's parts to the caller's holder and listens on
/// the caller's objects. The caller makes a new one at every layout and drops the old one,
/// whose listeners then die with it. It neither clips nor masks the content.
class Scrolling : public stage::Object {
public:
    static inline const QString ButtonClick = QStringLiteral("BUTTON_CLICK");
    static inline const QString ClearHotword = QStringLiteral("CLEAR_HOTWORD");
    /// A coast ends after 500 ms of fast move, however fast it was.
    static constexpr double SwipeWindowMs = 500;

    /// The content is filled and placed at the top of the view: its y is the view's top.
    Scrolling(std::shared_ptr<stage::Container> holder, std::shared_ptr<stage::Container> content,
        std::uint32_t viewWidth, std::uint32_t visibleHeight, bool showBar);
    ~Scrolling() override;
    /// The window through which a live controller shows `content`, in the holder's space;
    /// nothing when no controller scrolls it. Content outside the window is out of view,
    /// not misplaced.
    static std::optional<QRectF> viewOf(const stage::DisplayObject& content);

    /// Puts the content at a position saved from an earlier controller, kept within the range;
    /// nothing when the content fits the view.
    void restoreScrollPosi(double y);
    /// Stops taking input: presses on the content, and without touch the wheel and the thumb.
    void clearScrolling();
    /// A press on the content in this same tick neither pans nor taps. The caller built the
    /// list anew for the end of a text input, and a press elsewhere ends an input before it
    /// arrives: that press was aimed at what stood there before, not at this list's rows.
    void passOverPressNow();

    /// The name of the row tapped last; empty until the first tap.
    QString lastClicked;

    // What tests and callers may read.
    double ymax() const { return m_offsetY; }
    double ymin() const;
    stage::Container* track() const { return m_track.get(); }
    stage::Container* strip() const { return m_strip.get(); }
    stage::Container* slider() const { return m_slider.get(); }
    double posX() const { return m_posX; }
    double minY() const { return m_minY; }
    double maxH() const { return m_maxH; }
    std::uint32_t thumbLength() const { return m_thumbLength; }
    bool panning() const { return m_panning; }
    bool coasting() const { return m_coasting; }
    bool thumbDragging() const { return m_thumbDrag; }
    int steps() const { return m_pan.steps; }

private:
    struct PanState {
        std::weak_ptr<stage::DisplayObject> button;
        double startY = 0;
        double lastY = 0;
        bool moved = false;
        bool swipe = false;
        bool stoppedCoast = false; ///< the press stopped a coast: it is no tap
        double targetH = 0;
        double timer = 0;
        int steps = 0;
    };

    double contentHeight() const;
    bool scrolls() const { return contentHeight() > m_scrollH; }
    stage::Stage* display() const;
    void scrollButton();
    void jumpSlider(stage::PointerEvent& e);
    void startSlider(stage::PointerEvent& e);
    void moveSlider();
    void stopSlider(stage::PointerEvent& e);
    void endThumbDrag();
    void wheelScroll(stage::PointerEvent& e);
    void beginPan(stage::PointerEvent& e);
    void checkPan(stage::PointerEvent& e);
    void endPan(stage::PointerEvent& e);
    void pointerOut(stage::PointerEvent& e);
    void finishPan(double y);
    void doSwipe();
    void stopCoast();
    void updateSlider();
    static ScrollRow* isButton(stage::DisplayObject* o);

    std::shared_ptr<stage::Container> m_holder;
    std::shared_ptr<stage::Container> m_scroller;
    std::uint32_t m_scrollH = 0;
    std::uint32_t m_viewW = 0;
    std::int64_t m_offsetY = 0;
    bool m_touch = false;
    std::shared_ptr<stage::Container> m_track;
    std::shared_ptr<stage::Container> m_strip;
    std::shared_ptr<stage::Container> m_slider;
    double m_posX = 0;
    double m_minY = 0;
    double m_maxH = 0;
    std::uint32_t m_thumbLength = 0;
    PanState m_pan;
    bool m_panning = false;
    bool m_coasting = false;
    bool m_thumbDrag = false;
    std::optional<std::int64_t> m_passOverTick;
};

} // namespace course
