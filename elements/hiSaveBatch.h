// SPDX-License-Identifier: GPL-3.0-or-later
// The batched save of the settings: each change starts the delay again, and the save comes when the delay
// runs out, or at the latest the longest wait after the first change not yet saved (so that changes that
// never stop, a flag switched every second, are saved all the same). Save runs at once. Either way the
// save's output fires inside one settings batch: every settings file it changes is written once.
#pragma once

#include "runtime/TEventPoint.h"

#include <QTimer>

class THISaveBatch : public TDebug
{
  public:
    THISaveBatch();

    void setDelay(int milliseconds) { m_delay.setInterval(milliseconds); }
    void setLongestWait(int milliseconds) { m_longest.setInterval(milliseconds); }
    bool pending() const { return m_delay.isActive(); }

    // A setting has changed.
    void doChanged(TData &data, uint16_t index);
    // Saves now (the close); a save still waiting is then done.
    void doSave(TData &data, uint16_t index);

    TEventPoint onSave;

  private:
    void save(const TData &data);

    QTimer m_delay;
    QTimer m_longest;
};
