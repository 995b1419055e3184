// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hiMultiBase.h"

#include "runtime/hiEditMulti.h"

TClassMultiBase::~TClassMultiBase()
{
    while (!m_elements.empty()) {
        TDebug *element = m_elements.back();
        m_elements.pop_back();
        delete element;
    }
}

THIEditMulti *TClassMultiBase::makeInterface(TMultiParent *parent, int inputs, int dataPoints)
{
    m_interface = make<THIEditMulti>(parent, this, inputs, dataPoints);
    return m_interface;
}

void TClassMultiBase::leaveFree(const TEventPoint &point, const char *reason)
{
    m_free.emplace_back(&point, reason);
}

const char *TClassMultiBase::freeReason(const TEventPoint &point) const
{
    for (const auto &[free, reason] : m_free)
        if (free == &point) return reason;
    return nullptr;
}
