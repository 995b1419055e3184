// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiHub.h"

void THIHub::doWork(TData &data, uint16_t)
{
    for (const TEventPoint &output : onEvent)
        FireData(output, data);
}
