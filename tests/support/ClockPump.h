#pragma once

#include "time/Clock.h"

#include <QTimer>

/// Drives a Clock from the event loop, a tick every few ms, for tests of real Qt services
/// whose reports come from the event loop and reach the caller on a tick.
class ClockPump {
public:
    explicit ClockPump(stage::Clock& clock)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [&clock] { clock.step(); });
        m_timer.start(5);
    }
    /// No more ticks: what was heard so far stays as it is while the test looks at it.
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};
