// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMT_Add.h"

#include "runtime/Read.h"
#include "runtime/TDataChain.h"

void THIMT_Add::doAdd(TData &data, uint16_t)
{
    const TData pulled = PullValue(dtData);
    TDataChain chain;
    chain.append(KindOf(pulled) != KindAbsent ? pulled : Data);
    chain.append(data);
    FireData(onValues, chain.head());
}
