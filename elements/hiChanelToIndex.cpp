// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiChanelToIndex.h"

void THIChanelToIndex::doWork(TData &data, uint16_t index)
{
    CopyValue(m_last, data);
    ContinueWithInteger(data, onIndex, index);
}
