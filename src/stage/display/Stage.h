#pragma once

#include "Container.h"
#include "events/InputEvents.h"

#include <QColor>
#include <QSize>

namespace stage {

class GestureRecognizer;
struct TouchPoint;

/// The display root: the top of the display tree. It knows the display's size in physical
/// pixels and reports each change as one resize; it routes pointer input (with a grab from
/// press to release, and one drag at a time), hears keys after the application level, and
/// carries the gestures and the app's own signals.
class Stage : public Container {
public:
    static inline const QString Resize = QStringLiteral("resize");

    Stage();
    ~Stage() override;

    /// The stage the course is shown on: the newest one made.
    static Stage* current();

    int stageWidth() const { return m_size.width(); }
    int stageHeight() const { return m_size.height(); }
    /// Sets the size without a report (the host's start size).
    void setSize(QSize size);
    /// A size change from the host; bursts are coalesced into one "resize" on the next tick.
    /// The host's first report always comes through, changed or not.
    void requestResize(QSize size);

    /// What shows where nothing is drawn.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& c)
    {
        m_background = c;
        contentChanged();
    }

    /// Whether the screen turns with the device. Anything may keep it from turning for a
    /// while (an input being typed into, on iOS) by holding on to what holdOrientation()
    /// gives; it turns again once every hold is let go. A host that can keep its screen
    /// still honours it: the test harness does; Qt has no call for it, so a desktop window,
    /// whose turns are the user's resizes anyway, does not.
    bool autoOrients() const;
    [[nodiscard]] std::shared_ptr<const void> holdOrientation();

    /// Whether the device reports touch support; gestures exist only there.
    bool touchSupported() const { return m_touch; }
    void setTouchSupported(bool v) { m_touch = v; }
    /// The platform input in gesture mode: raw touch points are turned into gestures.
    bool gestureMode() const { return m_gestureMode; }
    void setGestureMode(bool v) { m_gestureMode = v; }

    // Pointer input in display coordinates (the first finger, or the mouse without touch).
    void pointerDown(QPointF p);
    void pointerMove(QPointF p);
    void pointerUp(QPointF p);
    void wheel(QPointF p, double delta);
    bool pointerIsDown() const { return m_down; }
    QPointF pointerPosition() const { return m_pointer; }

    /// Raw touch points; in gesture mode they also feed the gesture recogniser.
    void touch(const std::vector<TouchPoint>& points);
    GestureRecognizer& gestures() { return *m_gestures; }
    /// The platform took the touch away: every finger is forgotten, a running gesture ends,
    /// and the pressed target hears its release without a click.
    void cancelTouch();

    /// A key press: listeners of `application()` run first, then those of this root; both
    /// always run. Returns whether the platform's own action was prevented.
    bool keyDown(const KeyEvent& key);
    /// Listeners that hear keys before the display root does.
    Object& application() { return m_application; }

    /// Makes `object` follow the pointer, keeping its offset to it, clamped to `bounds` in
    /// its parent's space (a box of height 0 keeps y fixed). One drag at a time.
    void startDrag(const DisplayObjectPtr& object, const std::optional<QRectF>& bounds);
    void stopDrag();
    DisplayObject* dragged() const { return m_drag.object.lock().get(); }

    /// Sends an event along a fixed path: the target, its ancestors, this root.
    void dispatchBubbling(DisplayObject& target, PointerEvent& event);

private:
    void applyResize();
    void updateDrag();
    DisplayObject* targetAt(QPointF p);
    void sendTo(const std::weak_ptr<DisplayObject>& target, const QString& type);

    QSize m_size;
    QColor m_background = Qt::black;
    QSize m_pendingSize;
    mutable std::vector<std::weak_ptr<const void>> m_orientationHolds;
    bool m_resizePending = false;
    bool m_reported = false;
    bool m_touch = false;
    bool m_gestureMode = false;
    bool m_down = false;
    QPointF m_pointer;
    std::weak_ptr<DisplayObject> m_pressed;
    std::weak_ptr<DisplayObject> m_over;
    struct Drag {
        std::weak_ptr<DisplayObject> object;
        QPointF offset;
        std::optional<QRectF> bounds;
    } m_drag;
    Object m_application;
    std::unique_ptr<GestureRecognizer> m_gestures;
    int m_primaryTouch = -1;
    bool m_swipedThisTouch = false;
    Lifetime m_life;
};

} // namespace stage
