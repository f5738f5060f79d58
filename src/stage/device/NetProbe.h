#pragma once

#include "events/Lifetime.h"

#include <QString>

#include <functional>

namespace stage::device {

/// Finds out whether a web address can be reached. Probes run side by side; each returns at
/// once and answers exactly once, on a later tick, unless its owner has died by then.
class NetProbe {
public:
    using AnswerFn = std::function<void(bool reachable)>;

    virtual ~NetProbe() = default;

    /// An address that is no absolute http or https URL is answered as not reachable.
    virtual void probe(const QString& address, Guard owner, AnswerFn answer) = 0;
};

} // namespace stage::device
