// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiDoData.h"

#include "runtime/Read.h"

void THIDoData::doEmit(TData &data, uint16_t)
{
    SetNone(data);
    const TData value = ReadValue(data, dtData, Data);
    ContinueWithCopy(data, onEmitted, value);
}
