// SPDX-License-Identifier: GPL-3.0-or-later
// The port map ("Ports") and the remembered device identities of a settings file, read into what the
// whole program uses and written back from it (platform/PortSettings.h).
#pragma once

#include "runtime/TEventPoint.h"

class TPortSettingsStore : public TDebug
{
  public:
    QByteArray FileName = "rds.ini";

    // Reads the file's port settings and makes them the program's; each key left out is logged.
    void doLoad(TData &data, uint16_t index);
    // Writes the program's port settings to the file.
    void doSave(TData &data, uint16_t index);
};
