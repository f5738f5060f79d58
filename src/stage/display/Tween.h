#pragma once

#include "events/Lifetime.h"
#include "time/Clock.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace stage {

class Clip;
class DisplayObject;

enum class Ease {
    QuadOut, ///< the default where none is named
    CubicInOut, ///< page slides
    Linear,
};

double ease(Ease kind, double t);

/// What a tween moves toward. Alpha tweens carry visibility: the object is hidden when its
/// alpha reaches 0 and shown while it is above 0.
struct TweenTo {
    std::optional<double> x {}, y {}, scaleX {}, scaleY {}, alpha {};
    std::optional<int> frame {}; ///< a clip's frame by number
    std::optional<QString> label {}; ///< a clip's frame by label
};

/// Tweens of display objects on the Clock. A tween dies with its target. A new tween of a
/// property an object is already tweening replaces the running tween, whose completion
/// then never runs. Completions run on a tick after the last update set the exact target,
/// never inside the call that started the tween, even for a duration of 0.
class TweenEngine : public TickPhase {
public:
    using Done = std::function<void()>;
    using Id = std::uint64_t;

    explicit TweenEngine(Clock& clock);
    ~TweenEngine() override;

    Id to(const std::shared_ptr<DisplayObject>& target, const TweenTo& to, double seconds,
        Ease easing = Ease::QuadOut, Done done = {}, Guard doneOwner = {});
    /// Ends the object's tweens (of the given properties only, if named) without completion.
    void kill(const DisplayObject* target);
    void killProperties(const DisplayObject* target, const TweenTo& which);
    bool isTweening(const DisplayObject* target) const;
    int running() const;

    /// One tick's update; the Clock calls it.
    void update() override;

private:
    struct Tween;
    void apply(Tween& t, double progress);
    Clock& m_clock;
    std::vector<std::shared_ptr<Tween>> m_tweens;
    Id m_nextId = 1;
};

/// The tween engine of a clock, which becomes the clock's animation phase when first asked for.
TweenEngine& tweensOf(Clock& clock);
/// The tween engine of the current clock.
TweenEngine& tweens();

} // namespace stage
