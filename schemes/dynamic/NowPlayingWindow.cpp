// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/NowPlayingWindow.h"

#include "runtime/Read.h"

void TNowPlayingWindow::doTick(TData &data, uint16_t)
{
    m_value += m_step;
    if (m_value > m_max) m_value = m_min;
    const QByteArray text = ReadString(data, dtText);
    if (!text.isEmpty()) {
        const int32_t start = m_value > 0 ? m_value : 1;
        const int32_t length = m_value > 0 ? WindowLength : WindowLength - (1 - m_value);
        m_window = length > 0 ? text.mid(start - 1, length) : QByteArray();
    }
    m_max = int32_t(text.size());
}

void TNowPlayingWindow::doReset(TData &, uint16_t)
{
    m_value = m_min;
}

void TNowPlayingWindow::doScrollMode(TData &data, uint16_t)
{
    m_min = 0;
    m_step = 1;
    ContinueWithInteger(data, onInterval, ReadInteger(data, TEventPoint()) * ScrollStepMs);
}

void TNowPlayingWindow::doPageMode(TData &data, uint16_t)
{
    m_min = -(WindowLength - 1);
    m_step = WindowLength;
    ContinueWithInteger(data, onInterval, ReadInteger(data, TEventPoint()) * PageStepMs);
}

void TNowPlayingWindow::getWindow(TData &data, uint16_t)
{
    SetString(data, m_window);
}
