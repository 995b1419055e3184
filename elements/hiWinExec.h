// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a document with the desktop's application for it (platform/ShellOpen.h).
#pragma once

#include "runtime/TEventPoint.h"

class THIWinExec : public TDebug
{
  public:
    QByteArray FileName;
    QByteArray Params;
    // Not used: documents open as the desktop shows them.
    uint8_t Mode = 1;
    // Empty: a failure is only logged. Otherwise a document that cannot be opened (not found, no opener,
    // or the opener ended with a failure: no viewer, or one that would not start) is also reported in a
    // box of this caption that does not wait (ShowNotice), with the file's path or the folders searched.
    QByteArray FailureCaption;

    TEventPoint dtFileName;
    TEventPoint dtParams;

    // Arguments in this order: file, parameters. Does not wait: the opener's end is reported later.
    void doShellOpen(TData &data, uint16_t index);
};
