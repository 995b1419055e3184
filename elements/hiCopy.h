// SPDX-License-Identifier: GPL-3.0-or-later
// Copies a piece of a text; TTextSpanBase also serves THIDelete.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

// What THICopy and THIDelete share: a text and a span of it given by position and count.
class TTextSpanBase : public TDebug
{
  public:
    TEventPoint dtText;
    TEventPoint dtPosition;
    TEventPoint dtCount;
    int32_t Position = 0;
    int32_t Count = 0;
    // 0: positions count from the start; 1: from the end (position 1 is then the last character).
    uint8_t Direction = 0;

  protected:
    struct Span
    {
        QByteArray text;
        int64_t position = 0; // 1-based
        int64_t count = 0;
    };
    // Reads Text, Position and Count in this order; false (nothing to do) when the text is empty.
    bool readSpan(TData &data, Span &span);
    // The span's characters within the text: [first, first + length) 0-based, empty when none.
    static void clip(const Span &span, qsizetype &first, qsizetype &length);
};

class THICopy : public TTextSpanBase
{
  public:
    void doCopy(TData &data, uint16_t index);

    TEventPoint onCopied;
};
