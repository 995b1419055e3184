// SPDX-License-Identifier: GPL-3.0-or-later
// Converts a text to upper case (Cyrillic letters included).
#pragma once

#include "runtime/TEventPoint.h"

class THIStrCase : public TDebug
{
  public:
    void doConvert(TData &data, uint16_t index);

    TEventPoint onConverted;
    TEventPoint dtText;
};
