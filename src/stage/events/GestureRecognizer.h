#pragma once

#include "InputEvents.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
///
/// A swipe's point is where the finger went down: what lay under it is what the learner
/// meant to swipe (a draggable item there means a drag, not a page turn). A zoom or pan
/// begins at the centroid where the second finger landed, and its first update already
/// carries the whole move up to the decision, so the updates add up to the true move.
class GestureRecognizer {
public:
    using Sink = std::function<void(GestureEvent&)>;

    /// A swipe travels at least this far along its main axis (horizontal when the x move is
    /// the larger, else vertical) from press to lift...
    static constexpr double SwipeMinDistancePx = 50;
    /// ...and lifts no later than this after the press; a slower stroke is a drag.
    static constexpr std::int64_t SwipeMaxDurationUs = 500'000;
    /// Two fingers zoom once the distance between them has changed by this much.
    static constexpr double ZoomStartPx = 24;
    /// Two fingers pan once each has moved this far, the two moves pointing the same way:
    /// the cosine of the angle between them at least PanSameWayCos (45 degrees). When both
    /// thresholds are passed in one event, the one passed further decides.
    static constexpr double PanStartPx = 24;
    static constexpr double PanSameWayCos = 0.7071;

    explicit GestureRecognizer(Sink sink);

    /// Feeds the points of one touch event at a clock time. Points not listed keep their
    /// state (some platforms leave stationary points out).
    void feed(const std::vector<TouchPoint>& points, std::int64_t timeUs);
    /// Forgets every point and ends a running zoom or pan.
    void reset();

    /// Whether the last finger lift completed a swipe.
    bool lastLiftWasSwipe() const { return m_lastLiftWasSwipe; }

private:
    struct Finger {
        QPointF pos;
        QPointF start;
        std::int64_t pressUs = 0;
    };
    enum class Mode { Idle, Undecided, Zoom, Pan };
    /// The two fingers of a zoom or pan; a third one is left out.
    struct Pair {
        int a = -1, b = -1;
        Mode mode = Mode::Idle;
        QPointF startA, startB;
        QPointF startCentroid;
        double startDistance = 0;
        QPointF lastCentroid; ///< at the previous zoom or pan event
        double lastDistance = 0; ///< at the previous zoom event
    };

    // Each step returns false when the sink reset the recogniser, which ends the feed.
    bool press(int id, QPointF pos, std::int64_t timeUs);
    bool release(int id, std::int64_t timeUs, bool maySwipe);
    bool trackPair();
    bool decide(QPointF centroid, double distance);
    bool updateZoom(QPointF centroid, double distance);
    bool updatePan(QPointF centroid);
    bool endPair();
    std::optional<GestureEvent> swipeOf(const Finger& finger, std::int64_t timeUs) const;
    QPointF centroid() const;
    double distance() const;
    bool send(GestureEvent& event);

    Sink m_sink;
    std::map<int, Finger> m_fingers;
    std::optional<int> m_swipeFinger; ///< the lone finger that may still become a swipe
    Pair m_pair;
    unsigned m_generation = 0; ///< counts resets, so a feed notices one made by the sink
    bool m_lastLiftWasSwipe = false;
};

} // namespace stage
