// SPDX-License-Identifier: GPL-3.0-or-later
// The change interval of the scrolling and the paged PS: the code sent in the DS command (list position
// plus 2, the interval in half seconds) and the interval in milliseconds read from the item's text.
#pragma once

#include "runtime/TEventPoint.h"

class TChangeInterval : public TDebug
{
  public:
    // The items of the interval list, in order.
    static const char *const Items;
    static constexpr int ItemCount = 9;

    // The list position (-1 when none is selected).
    void doPosition(TData &data, uint16_t index);
    // Reports the selected item's interval in milliseconds; nothing when no item is selected.
    void doReport(TData &data, uint16_t index);
    void getCode(TData &data, uint16_t index);

    // "1.5 sec" gives 1500; an empty text gives -1.
    static int32_t Milliseconds(const QByteArray &itemText);

    TEventPoint onMilliseconds;
    // The selected item's text.
    TEventPoint dtText;

  private:
    int32_t m_code = 2;
};
