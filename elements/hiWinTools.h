// Acts on one of the program's top-level windows, named by its handle. (Uses Qt Widgets.)
#pragma once

#include "runtime/TEventPoint.h"

class THIWinTools : public TDebug
{
  public:
    TEventPoint dtHandle;

    // Shows the window (restoring it when minimised), raises it and activates it.
    void doBringToForeground(TData &data, uint16_t index);
};
