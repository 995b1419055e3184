// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/TitleShown.h"

#include "runtime/Read.h"

void TTitleShown::getShown(TData &data, uint16_t)
{
    const auto shows = [&data](const TEventPoint &on, const TEventPoint &text) {
        return ReadInteger(data, on) == 1 && ReadString(data, text).contains("%NPFile%");
    };
    SetInteger(data, shows(dtPsOn, dtPsText) || shows(dtRtOn, dtRtText) ? 1 : 0);
}
