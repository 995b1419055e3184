// SPDX-License-Identifier: GPL-3.0-or-later
// The PS line of the now-sending strip. A new PS text shows as "PS: " and its first 8 characters; while
// the text is longer than 10 characters a timer (1000 ms at start) moves a 9-character part through it by
// the counter's step (0 at start: the part does not move until a step is given). The line is passed on
// only when it differs from the last one.
#pragma once

#include "schemes/main/TickerScheme.h"

#include <cstdint>

class QObject;
class THIEditMulti;
class TMultiParent;

class PsTicker : public TTickerScheme
{
    Q_GADGET
  public:
    // Text: a new PS text; Interval: the timer's period in ms; Minimum, Step: the counter's minimum
    // (where it starts again) and step.
    enum Input : uint16_t { Text = 0, Interval = 1, Minimum = 2, Step = 3, InputCount = 4 };
    Q_ENUM(Input)
    // Handed: the text handed to the line (the whole text on arrival, the visible part on each tick);
    // Line: "PS: " and that text, cut to 12 characters, when it differs from the line before.
    enum Event : uint16_t { Handed = 0, Line = 1, EventCount = 2 };
    Q_ENUM(Event)

    static constexpr int32_t StartInterval = 1000, StartMaximum = 80, PartLength = 9, ScrollAbove = 10;
    static constexpr int32_t LineLength = 12;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit PsTicker(TMultiParent *element);
};
