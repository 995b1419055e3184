// SPDX-License-Identifier: GPL-3.0-or-later
// Deletes a piece of a text.
#pragma once

#include "elements/hiCopy.h"

class THIDelete : public TTextSpanBase
{
  public:
    void doDelete(TData &data, uint16_t index);

    TEventPoint onDeleted;
};
