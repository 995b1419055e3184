// SPDX-License-Identifier: GPL-3.0-or-later
// The RT line of the now-sending strip. A new radio text shows whole as "RT: " and the text; while it is
// longer than 27 characters a 400 ms timer moves a 45-character part through it one character a tick,
// starting over after its last character.
#pragma once

#include "schemes/main/TickerScheme.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class RtTicker : public TTickerScheme
{
    Q_GADGET
  public:
    // Text: a new radio text, shown as it comes.
    enum Input : uint16_t { Text = 0, InputCount = 1 };
    Q_ENUM(Input)
    // Line: "RT: " and the whole text, then the visible part on each tick; LineRest: the line after its
    // first ":", each time the line changes; Stored: each new text, after its line.
    enum Event : uint16_t { Line = 0, LineRest = 1, Stored = 2, EventCount = 3 };
    Q_ENUM(Event)

    static constexpr int32_t TickInterval = 400, StartMaximum = 64, PartLength = 45, ScrollAbove = 27;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit RtTicker(TMultiParent *element);
};
