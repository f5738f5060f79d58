#pragma once

#include "device/NetProbe.h"
#include "time/Clock.h"

#include <QHash>
#include <QStringList>

namespace doubles {

/// A probe that answers from a table: by default every address is unreachable (tests have
/// no network) and the answer comes on the next tick. An address can be made reachable and
/// its answer delayed, so that answers can overtake each other.
class NetProbeDouble : public stage::device::NetProbe {
public:
    explicit NetProbeDouble(stage::Clock& clock);
    ~NetProbeDouble() override;

    void setReachable(const QString& address, bool reachable)
    {
        m_reachable.insert(address, reachable);
    }
    void setDefaultReachable(bool reachable) { m_defaultReachable = reachable; }
    /// Answers for `address` come `ms` after the probe (on the first tick at or after it).
    void setDelayMs(const QString& address, double ms) { m_delays.insert(address, ms); }

    void probe(const QString& address, stage::Guard owner, AnswerFn answer) override;

    /// Every address probed so far, and how many probes still wait for their answer.
    const QStringList& probes() const { return m_probes; }
    int pendingCount() const { return m_pending; }

private:
    void deliver(const QString& address, const stage::Guard& owner, const AnswerFn& answer);

    stage::Clock& m_clock;
    stage::Lifetime m_lifetime;
    QHash<QString, bool> m_reachable;
    QHash<QString, double> m_delays;
    bool m_defaultReachable = false;
    QStringList m_probes;
    int m_pending = 0;
};

} // namespace doubles
