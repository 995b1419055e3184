// SPDX-License-Identifier: GPL-3.0-or-later
// Splits a text at a separator character into one multi-value chain.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIMT_String : public TDebug
{
  public:
    void doSplit(TData &data, uint16_t index);

    TEventPoint onValues;
    TEventPoint dtText;
    // Its first character is the separator; when empty the separator is the NUL character.
    QByteArray Char;
};
