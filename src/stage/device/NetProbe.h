#pragma once

#include "events/Lifetime.h"

#include <QString>

#include <functional>

namespace stage::device {

/// Finds out whether a web address can be reached. Probes run side by side; each returns at
/// once and answers exactly once, on a later tick, unless its owner has died by then.
class NetProbe {
public:
    /// How long a probe waits for an answer before it counts the address as not reachable.
    static constexpr int DefaultTimeoutMs = 2000;

    using AnswerFn = std::function<void(bool reachable)>;

    virtual ~NetProbe() = default;

    /// An address that is no absolute http or https URL is answered as not reachable.
    virtual void probe(const QString& address, Guard owner, AnswerFn answer) = 0;
};

} // namespace stage::device
