// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/ScrollingPsText.h"

#include "runtime/Read.h"

QByteArray TScrollingPsText::Command(const QByteArray &text, bool rolling)
{
    if (rolling) return "PS " + text + ' ' + text.left(7) + "\r\n";
    return "PS" + text + QByteArray(8, ' ') + "\r\n";
}

void TScrollingPsText::doText(TData &data, uint16_t)
{
    m_text = ReadString(data, TEventPoint{});
}

void TScrollingPsText::doRollingMode(TData &data, uint16_t)
{
    m_rolling = ReadInteger(data, TEventPoint{}) != 0;
}

void TScrollingPsText::doLimit(TData &data, uint16_t)
{
    m_limit = ReadInteger(data, TEventPoint{});
}

void TScrollingPsText::getCommand(TData &data, uint16_t)
{
    SetString(data, Command(m_text.left(m_limit), m_rolling));
}

void TScrollingPsText::getText(TData &data, uint16_t)
{
    SetString(data, m_text);
}
