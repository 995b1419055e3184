// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiArrayRW.h"

#include "runtime/Read.h"

void THIArrayRW::doRead(TData &data, uint16_t)
{
    const auto *array = static_cast<TArrayAccessor *>(PullObject(dtArray, KindArray));
    if (!array) return;
    TData index = ReadValue(data, dtIndex, Index);
    TData item;
    if (!array->readItem(index, item)) return;
    CopyValue(m_item, item);
    ContinueWithCopy(data, onItem, m_item);
}
