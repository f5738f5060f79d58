#pragma once

#include "DriverCommand.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Harness;

namespace monkey {

/// A device kind the monkey runs on: the pose and the display it starts with.
struct Device {
    QString name; ///< the driver's device name
    QSize size;
};
const std::vector<Device>& devices();

/// What broke, and after which event (counted from 1 after the boot).
struct Violation {
    QString invariant; ///< the invariant's short name, the same for the same fault
    QString detail;
    int afterEvent = 0;
};

/// The course's invariants, checked after every event on whatever pages are registered.
/// Made once the course is booted; it follows the jumps from then on.
class Invariants {
public:
    explicit Invariants(Harness& h);
    ~Invariants();
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    /// The first invariant that does not hold now, if any.
    std::optional<Violation> check();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

/// One run: events from a seed, or a given list replayed; the invariants after each.
struct Run {
    Device device;
    std::uint64_t seed = 0;
    std::vector<DriverCommand> events; ///< what ran after the boot, in order
    std::optional<Violation> violation;
    QStringList pagesShown {}; ///< every page id shown, in the order first seen
};

/// `count` random events on `device` from `seed`: taps on visible parts and points, drags,
/// swipes, pinches, pans, keys, resizes and rotations, typed search text, time passing.
/// Stops at the first violation.
Run explore(const Device& device, std::uint64_t seed, int count);

/// Replays a list after a fresh boot; the first violation, if any. Commands that cannot run
/// in the state reached (a tap on a part that is gone) are passed over and listed in `idle`.
std::optional<Violation> replay(const Device& device, std::uint64_t seed,
    const std::vector<DriverCommand>& events, std::vector<int>* idle = nullptr);

/// The shortest list found that still breaks the same invariant, within `maxReplays`.
std::vector<DriverCommand> shrink(const Device& device, std::uint64_t seed,
    std::vector<DriverCommand> events, const QString& invariant, int maxReplays = 600);

/// A course-driver script that replays the list from a fresh start.
QString script(const Device& device, std::uint64_t seed, const std::vector<DriverCommand>& events);

/// Runs right after each boot of a run, before the first check (a test enters its own
/// pages there); empty by default.
void setAfterBoot(std::function<void(Harness&)> hook);

} // namespace monkey
