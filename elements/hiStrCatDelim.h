// SPDX-License-Identifier: GPL-3.0-or-later
// Joins two texts with a delimiter between them.
#pragma once

#include "elements/hiStrCat.h"

class THIStrCatDelim : public THIStrCat
{
  public:
    void doConcat(TData &data, uint16_t index);

    TEventPoint dtDelimiter;
    QByteArray Delimiter;
};
