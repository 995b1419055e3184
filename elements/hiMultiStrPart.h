// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts a text into a fixed number of pieces at a separator character; the pieces are answered by slot.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>
#include <vector>

class THIMultiStrPart : public TDebug
{
  public:
    // `slotCount` is the number of pieces kept (the Part value handler's point numbers 0 ... M-1).
    explicit THIMultiStrPart(uint16_t slotCount = 1);

    void doSplit(TData &data, uint16_t index);
    void getPart(TData &data, uint16_t index);

    TEventPoint onRest;
    TEventPoint onNotFound;
    TEventPoint dtText;
    // Its first character is the separator.
    QByteArray Char;
    // How many leading pieces are dropped before the slots are filled.
    int32_t SkipCount = 0;

  private:
    std::vector<QByteArray> m_parts;
};
