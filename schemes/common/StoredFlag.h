// SPDX-License-Identifier: GPL-3.0-or-later
// A flag read from the settings file as its text: it is on (1) only when the text, spaces around it
// ignored, is the whole number 1 ("1", "01", "+1"); anything else reads as off (0): other numbers, "1e400",
// "1.0", "1abc", an empty or missing value. A flag never switches something on by a misreading.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TStoredFlag : public TDebug
{
  public:
    // The stored text: fires 0 or 1.
    void doRead(TData &data, uint16_t index);

    static int32_t FlagOf(const QByteArray &stored);

    TEventPoint onFlag;
};
