// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/HeldTemperature.h"

#include "runtime/Read.h"

void THeldTemperature::doReading(TData &, uint16_t)
{
    m_lastReading.start();
    m_failing = false;
}

void THeldTemperature::doNoSensor(TData &, uint16_t)
{
    m_failing = true;
}

void THeldTemperature::getText(TData &data, uint16_t)
{
    if (m_failing && (!m_lastReading.isValid() || m_lastReading.elapsed() >= HoldMs)) {
        SetNone(data);
        return;
    }
    CopyValue(data, PullValue(dtText));
}
