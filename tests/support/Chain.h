// SPDX-License-Identifier: GPL-3.0-or-later
// Values and multi-value chains for tests: the runtime's self-freeing chain, built from values or from
// texts, and a chain read back as texts.
#pragma once

#include "runtime/TDataChain.h"

#include <QByteArray>
#include <vector>

inline constexpr auto &Int = IntegerData;
inline constexpr auto &Text = StringData;
inline constexpr auto &Real = RealData;

using Texts = std::vector<QByteArray>;

class Chain : public TDataChain
{
  public:
    using TDataChain::TDataChain;
    // A chain of texts.
    template <class T> explicit Chain(const std::vector<T> &texts)
    {
        for (const T &text : texts)
            append(Text(text));
    }
};

// The texts of the values of the chain that starts at `head`.
inline Texts ChainTexts(const TData &head)
{
    Texts out;
    for (const TData *d = &head; d; d = d->nextValue)
        out.push_back(ToString(*d));
    return out;
}
