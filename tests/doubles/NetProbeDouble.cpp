#include "NetProbeDouble.h"

namespace doubles {

NetProbeDouble::NetProbeDouble(stage::Clock& clock)
    : m_clock(clock)
{
}

NetProbeDouble::~NetProbeDouble()
{
    m_lifetime.end();
}

void NetProbeDouble::probe(const QString& address, stage::Guard owner, AnswerFn answer)
{
    m_probes << address;
    ++m_pending;
    auto fn = [this, address, owner, answer] { deliver(address, owner, answer); };
    const double delay = m_delays.value(address, 0.0);
    if (delay > 0)
        m_clock.startTimer(delay, m_lifetime.guard(), std::move(fn));
    else
        m_clock.post(m_lifetime.guard(), std::move(fn));
}

void NetProbeDouble::deliver(
    const QString& address, const stage::Guard& owner, const AnswerFn& answer)
{
    --m_pending;
    if (!owner.expired() && answer)
        answer(m_reachable.value(address, m_defaultReachable));
}

} // namespace doubles
