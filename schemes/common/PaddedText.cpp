// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/PaddedText.h"

#include "runtime/Read.h"

#include <algorithm>

QByteArray TPaddedText::Padded(const QByteArray &text, int width)
{
    if (width <= 0) return QByteArray();
    return (text + QByteArray(width, ' ')).left(width);
}

void TPaddedText::doText(TData &data, uint16_t)
{
    m_whole = ReadString(data, TEventPoint{});
    fit();
    FireString(onText, m_text);
}

void TPaddedText::doWidth(TData &data, uint16_t)
{
    Width = ReadInteger(data, TEventPoint{});
    fit();
}

void TPaddedText::fit()
{
    if (!Pad)
        m_text = m_whole.left(std::max(Width, 0));
    else
        m_text = EmptyStaysEmpty && m_whole.isEmpty() ? QByteArray() : Padded(m_whole, Width);
}

void TPaddedText::getText(TData &data, uint16_t)
{
    SetString(data, m_text);
}
