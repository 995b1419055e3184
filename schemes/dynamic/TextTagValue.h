// SPDX-License-Identifier: GPL-3.0-or-later
// The value one text gives a control tag: while a text is processed each tag found replaces the value
// kept; after the text, Flush passes the last one on once and forgets it, so contradictory tags in one
// text send one value, not one per tag.
#pragma once

#include "runtime/TEventPoint.h"

class TTextTagValue : public TDebug
{
  public:
    // Keeps the incoming value in place of any kept before.
    void doKeep(TData &data, uint16_t index);
    // Continues to Value with the kept value, if the text gave one, and forgets it.
    void doFlush(TData &data, uint16_t index);

    TEventPoint onValue;

  private:
    TData m_value;
    bool m_kept = false;
};
