// SPDX-License-Identifier: GPL-3.0-or-later
// Number and character conversions; each input is one conversion.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class THIConvertor : public TDebug
{
  public:
    // The one-character text of a character code (its low 8 bits).
    void doCharFromCode(TData &data, uint16_t index);
    // Hexadecimal digits (either case) up to the first other character, as an integer.
    void doHexToInt(TData &data, uint16_t index);
    // Binary digits up to the first other character, as an integer.
    void doBinToInt(TData &data, uint16_t index);

    TEventPoint onConverted;
    TEventPoint dtValue;
    // Digit count and fill character of the number-to-text conversions; none of the above reads them.
    int32_t Digits = 0;
    QByteArray FillChar;
};
