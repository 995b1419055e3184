// SPDX-License-Identifier: GPL-3.0-or-later
// Measures a text in bytes.
#pragma once

#include "runtime/TEventPoint.h"

class THILength : public TDebug
{
  public:
    void doMeasure(TData &data, uint16_t index);
    void getResult(TData &data, uint16_t index);

    TEventPoint onLength;
    TEventPoint dtText;

  private:
    int32_t m_length = 0;
};
