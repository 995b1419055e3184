// SPDX-License-Identifier: GPL-3.0-or-later
// A multi-value chain that owns its links. Its head is an ordinary record: fire it or read it like any
// other, and its values follow through `nextValue`. The links are freed with the chain, so no element
// frees a chain by hand.
#pragma once

#include "runtime/TData.h"

#include <initializer_list>

class TDataChain
{
  public:
    TDataChain() = default;
    TDataChain(std::initializer_list<TData> values);
    ~TDataChain();
    TDataChain(const TDataChain &) = delete;
    TDataChain &operator=(const TDataChain &) = delete;

    // Adds the values of the chain that starts at `source`, up to its first empty value.
    void append(const TData &source);
    void append(std::initializer_list<TData> values);
    // The chain holds a copy of the values of the chain that starts at `source` and nothing else.
    void assign(const TData &source);
    // Empties the chain and frees its links.
    void clear();

    const TData &head() const { return m_head; }
    // The head, for a handler that takes a record it may change (consume values, set a new one); the
    // links stay this chain's whatever becomes of the head.
    TData &head() { return m_head; }

  private:
    TData m_head;
    TData *m_firstLink = nullptr;
    TData *m_lastLink = nullptr;
};
