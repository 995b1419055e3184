// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/StoredFlag.h"

#include "runtime/Read.h"

int32_t TStoredFlag::FlagOf(const QByteArray &stored)
{
    QByteArray number = stored.trimmed();
    if (number.startsWith('+')) number.remove(0, 1);
    while (number.size() > 1 && number.startsWith('0'))
        number.remove(0, 1);
    return number == "1" ? 1 : 0;
}

void TStoredFlag::doRead(TData &data, uint16_t)
{
    ContinueWithInteger(data, onFlag, FlagOf(ReadString(data, TEventPoint{})));
}
