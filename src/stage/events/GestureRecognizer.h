#pragma once

#include "InputEvents.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace stage {

/// One raw touch point of a touch event, in display coordinates.
struct TouchPoint {
    enum class State { Pressed, Moved, Stationary, Released };
    int id = 0;
    State state = State::Pressed;
    QPointF pos;
};

/// Turns raw touch points into swipes, zooms and pans. A swipe is a quick one-finger move,
/// reported when the finger lifts with the sign of its horizontal offset; two fingers make a
/// zoom or a pan (whichever their move shows first) with phases begin, update and end.
class GestureRecognizer {
public:
    using Sink = std::function<void(GestureEvent&)>;

    explicit GestureRecognizer(Sink sink);

    /// Feeds the points of one touch event at a clock time. Points not listed keep their
    /// state (some platforms leave stationary points out).
    void feed(const std::vector<TouchPoint>& points, std::int64_t timeUs);
    /// Forgets every point and ends a running zoom or pan.
    void reset();

    /// Whether the last finger lift completed a swipe.
    bool lastLiftWasSwipe() const { return m_lastLiftWasSwipe; }

private:
    Sink m_sink;
    bool m_lastLiftWasSwipe = false;
};

} // namespace stage
