// SPDX-License-Identifier: GPL-3.0-or-later
// Compares two operands and passes the incoming value on to True or False.
#pragma once

#include "runtime/TEventPoint.h"

class THIIf_else : public TDebug
{
  public:
    // Comparison codes.
    enum : uint8_t { Equal, Less, Greater, LessOrEqual, GreaterOrEqual, NotEqual };

    void doCompare(TData &data, uint16_t index);

    uint8_t Comparison = Equal;
    TData Operand1;
    TData Operand2;

    TEventPoint onTrue;
    TEventPoint onFalse;
    TEventPoint dtOperand1;
    TEventPoint dtOperand2;

  private:
    bool compare(const TData &first, const TData &second) const;
};
