// SPDX-License-Identifier: GPL-3.0-or-later
// Puts text on the desktop clipboard (platform/Clipboard.h).
#pragma once

#include "runtime/TEventPoint.h"

class THIClipboard : public TDebug
{
  public:
    TEventPoint dtText;

    // The text (no default) goes on the clipboard as Unicode text.
    void doPutText(TData &data, uint16_t index);
};
