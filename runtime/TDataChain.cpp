// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/TDataChain.h"

TDataChain::TDataChain(std::initializer_list<TData> values)
{
    append(values);
}

TDataChain::~TDataChain()
{
    clear();
}

void TDataChain::append(const TData &source)
{
    for (const TData *s = &source; s && !IsNone(*s); s = s->nextValue) {
        if (!m_firstLink && IsNone(m_head)) {
            CopyValue(m_head, *s);
            continue;
        }
        TData *link = new TData;
        CopyValue(*link, *s);
        (m_lastLink ? m_lastLink : &m_head)->nextValue = link;
        m_lastLink = link;
        if (!m_firstLink) m_firstLink = link;
    }
}

void TDataChain::append(std::initializer_list<TData> values)
{
    for (const TData &v : values)
        append(v);
}

void TDataChain::assign(const TData &source)
{
    clear();
    append(source);
}

void TDataChain::clear()
{
    for (TData *link = m_firstLink; link;) {
        TData *next = link->nextValue;
        delete link;
        link = next;
    }
    m_firstLink = m_lastLink = nullptr;
    SetNone(m_head);
}
