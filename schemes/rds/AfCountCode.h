// SPDX-License-Identifier: GPL-3.0-or-later
// The AF command's argument from the count of alternative frequencies: for no frequency the short
// argument "0"; for 1 to 6 the list head code 225 + count and the long form.
#pragma once

#include "schemes/rds/RdsPanelScheme.h"

class AfCountCode : public TRdsPanelScheme
{
    Q_GADGET
  public:
    // The count, 0 to 6; any other count is taken as none.
    enum Input : uint16_t { Count = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The text "0"; the head code; the variant, 0 short or 1 long.
    enum Event : uint16_t { ShortArgument = 0, HeadCode = 1, Variant = 2, EventCount = 3 };
    Q_ENUM(Event)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit AfCountCode(TMultiParent *element);
};
