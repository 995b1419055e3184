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
    // Empty: a failure is silent. Otherwise a document that cannot be opened (not found, or no program
    // for it) is reported in a message box of this caption, with the file's path; either way it is
    // logged.
    QByteArray FailureCaption;

    TEventPoint dtFileName;
    TEventPoint dtParams;

    // Arguments in this order: file, parameters. Does not wait.
    void doShellOpen(TData &data, uint16_t index);
};
