// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/EventTap.h"

TEventTap::TEventTap(QObject *watched, THandler handler) : QObject(watched), m_handler(std::move(handler))
{
    watched->installEventFilter(this);
}

bool TEventTap::eventFilter(QObject *watched, QEvent *event)
{
    return m_handler(watched, event);
}
