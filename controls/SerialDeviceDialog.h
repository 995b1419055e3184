// SPDX-License-Identifier: GPL-3.0-or-later
// The serial device window of the "List..." button: every COM number the port scan tries, with the
// device it names, whether that device exists and what the system reports about it (with why this user
// may not open it).
#pragma once

#include "runtime/TEventPoint.h"

class TSerialDeviceDialog : public TDebug
{
  public:
    // Shows the window (one for the whole program), filled anew.
    void doShow(TData &data, uint16_t index);
};
