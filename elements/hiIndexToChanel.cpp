// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiIndexToChanel.h"

#include "runtime/Read.h"

void THIIndexToChanel::doRoute(TData &data, uint16_t)
{
    const int32_t channel = ReadInteger(data, dtIndex);
    const TData value = ReadValue(data, dtData, Data);
    CopyValue(data, value);
    if (channel >= 0 && channel < int32_t(onEvent.size())) ContinueWith(data, onEvent[channel]);
}
