// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a text in two at the first separator character.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIStrPart : public TDebug
{
  public:
    void doSplit(TData &data, uint16_t index);

    TEventPoint onBefore;
    TEventPoint onAfter;
    TEventPoint onNotFound;
    TEventPoint dtText;
    // Its first character is the separator.
    QByteArray Char;
    // 0: Before is fired first, then After; 1: After first, then Before.
    uint8_t OutputOrder = 0;

  private:
    QByteArray m_after;
    QByteArray m_before;
};
