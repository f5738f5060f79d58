#pragma once

#include "Event.h"

namespace stage {

/// Press, move, release, click, out and wheel. They go to the innermost interactive object
/// under the point and bubble up to the display root.
class PointerEvent : public Event {
public:
    static inline const QString Down = QStringLiteral("pointerDown");
    static inline const QString Move = QStringLiteral("pointerMove");
    static inline const QString Up = QStringLiteral("pointerUp");
    static inline const QString Click = QStringLiteral("click");
    static inline const QString Out = QStringLiteral("pointerOut");
    static inline const QString Wheel = QStringLiteral("wheel");

    PointerEvent(const QString& type, QPointF stagePoint, bool buttonDown, double delta = 0)
        : Event(type, true)
        , stagePoint(stagePoint)
        , buttonDown(buttonDown)
        , delta(delta)
    {
    }

    QPointF stagePoint; ///< display coordinates
    QPointF localPoint; ///< in the current target's space, set at each step of the path
    bool buttonDown;
    double delta; ///< wheel: positive moves the content down
};

/// A key press, heard first at the application level, then on the display root.
class KeyEvent : public Event {
public:
    static inline const QString Down = QStringLiteral("keyDown");

    /// Keys the course tells apart; any other key is Other.
    enum class Key { Back, Home, Other };

    KeyEvent(Key key, int qtKey, const QString& text = {})
        : Event(Down)
        , key(key)
        , qtKey(qtKey)
        , text(text)
    {
    }
    Key key;
    int qtKey;
    QString text;
};

/// Swipe, zoom and pan, recognised from raw touch points and sent to the display root.
class GestureEvent : public Event {
public:
    static inline const QString Swipe = QStringLiteral("gestureSwipe");
    static inline const QString Zoom = QStringLiteral("gestureZoom");
    static inline const QString Pan = QStringLiteral("gesturePan");

    enum class Phase { Begin, Update, End, All };

    GestureEvent(const QString& type, Phase phase, QPointF stagePoint)
        : Event(type)
        , phase(phase)
        , stagePoint(stagePoint)
    {
    }
    Phase phase;
    QPointF stagePoint;
    /// Swipe: the sign of the horizontal and vertical offset (-1, 0, +1).
    /// Pan: the move in display pixels since the previous pan event.
    double offsetX = 0, offsetY = 0;
    /// Zoom: factors relative to the previous zoom event.
    double scaleX = 1, scaleY = 1;
};

} // namespace stage
