#pragma once

#include <memory>

namespace stage {

/// A weak handle on an object's life: expires when the object is destroyed. Timers, tweens,
/// tick listeners and event listeners hold one for their owner, so that nothing runs for an
/// object that is gone.
using Guard = std::weak_ptr<const void>;

/// Owns the token behind a Guard. Not copyable: a copy would be a different life.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Guard guard() const { return m_token; }
    /// Expires every guard handed out so far (used at the start of destruction).
    void end() { m_token.reset(); }

private:
    std::shared_ptr<const int> m_token = std::make_shared<const int>(0);
};

} // namespace stage
