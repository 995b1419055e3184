// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the now-playing title goes on air: a dynamic text that is on (its box ticked) and whose text
// (from its file or its scheduler, as it stands now) holds the title's tag "%NPFile%". A title pushed
// while no such text runs is kept, but nothing is sent for it.
#pragma once

#include "runtime/TDebug.h"
#include "runtime/TEventPoint.h"

class TTitleShown : public TDebug
{
  public:
    // 1 when the title is in a running dynamic text, else 0.
    void getShown(TData &data, uint16_t index);

    // The dynamic PS's box (0/1) and its text; the same for the dynamic RT.
    TEventPoint dtPsOn, dtPsText, dtRtOn, dtRtText;
};
