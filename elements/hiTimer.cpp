// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiTimer.h"

#include <algorithm>

namespace {
// Like a window timer, a period below 10 ms is served as 10 ms, so that an interval of 0 cannot keep
// the user-interface thread busy.
constexpr int MinimumPeriod = 10;
} // namespace

THITimer::THITimer()
{
    m_timer.setInterval(m_interval);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
}

void THITimer::doStart(TData &, uint16_t)
{
    m_remaining = m_tickLimit;
    setEnabled(true);
}

void THITimer::doStop(TData &, uint16_t)
{
    m_timer.stop();
    FireNone(onStopped);
}

void THITimer::doSetInterval(TData &data, uint16_t)
{
    setInterval(ToInteger(data));
}

void THITimer::setInterval(int32_t milliseconds)
{
    if (milliseconds == m_interval) return;
    m_interval = milliseconds;
    const bool running = m_timer.isActive();
    m_timer.stop();
    m_timer.setInterval(std::max(milliseconds, MinimumPeriod));
    if (running) m_timer.start();
}

void THITimer::setEnabled(bool enabled)
{
    if (!enabled)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

void THITimer::setTickLimit(int32_t limit)
{
    m_tickLimit = limit;
    m_remaining = limit;
}

void THITimer::tick()
{
    ++m_pending;
    if (m_pending > 1) {
        if (!QueueTicks) --m_pending;
        return;
    }
    serveTicks();
}

// Serves the counted ticks one after another; ticks counted while a Tick handler runs are served here,
// never by a nested call.
void THITimer::serveTicks()
{
    do {
        if (m_remaining >= 0) --m_remaining;
        const bool last = m_remaining == 0;
        FireNone(onTick);
        if (last) {
            m_pending = 0;
            m_timer.stop();
            FireNone(onStopped);
        }
        if (m_pending > 0) --m_pending;
    } while (m_pending != 0);
}
