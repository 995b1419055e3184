// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiClipboard.h"

#include "platform/Clipboard.h"
#include "runtime/Read.h"

void THIClipboard::doPutText(TData &data, uint16_t)
{
    PutClipboardText(ReadString(data, dtText));
}
