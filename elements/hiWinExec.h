// Opens a document with the desktop's application for it (platform/ShellOpen.h).
#pragma once

#include "runtime/TEventPoint.h"

class THIWinExec : public TDebug
{
  public:
    QByteArray FileName;
    QByteArray Params;
    // The window show mode of the other system; documents open as the desktop shows them.
    uint8_t Mode = 1;

    TEventPoint dtFileName;
    TEventPoint dtParams;

    // Arguments in this order: file, parameters. Does not wait; a failure is silent.
    void doShellOpen(TData &data, uint16_t index);
};
