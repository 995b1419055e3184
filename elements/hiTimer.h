// SPDX-License-Identifier: GPL-3.0-or-later
// A periodic timer on the user-interface thread, optionally stopping itself after a number of ticks.
#pragma once

#include "runtime/TEventPoint.h"

#include <QTimer>

class THITimer : public TDebug
{
  public:
    THITimer();

    void doStart(TData &data, uint16_t index);
    void doStop(TData &data, uint16_t index);
    void doSetInterval(TData &data, uint16_t index);

    // Interval in milliseconds; a running timer starts its period again when the interval changes.
    void setInterval(int32_t milliseconds);
    int32_t interval() const { return m_interval; }
    // true starts the timer at once.
    void setEnabled(bool enabled);
    bool isActive() const { return m_timer.isActive(); }
    // 0 ticks without end; N > 0 stops after N ticks of each Start.
    void setTickLimit(int32_t limit);
    // Ticks counted but not yet served (more than one only while a Tick handler pumps messages).
    int32_t pending() const { return m_pending; }

    // 0: a tick that arrives while Tick is being handled is dropped; 1: it is served afterwards.
    uint8_t QueueTicks = 0;

    TEventPoint onTick;
    TEventPoint onStopped;

  private:
    void tick();
    void serveTicks();

    QTimer m_timer;
    int32_t m_interval = 1000;
    int32_t m_pending = 0;
    int32_t m_remaining = 0;
    int32_t m_tickLimit = 0;
};
