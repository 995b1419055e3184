// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/StoredPosition.h"

#include "runtime/Read.h"

#include <algorithm>

void TStoredPosition::doLoad(TData &data, uint16_t)
{
    int32_t position = ReadInteger(data, TEventPoint{});
    if (Clamp && Count > 0) position = std::clamp(position, 0, Count - 1);
    if (position >= 0 && position < Count) {
        FireInteger(onSelect, position);
        return;
    }
    FireString(onClear, QByteArray());
    FireInteger(onPosition, -1);
}
