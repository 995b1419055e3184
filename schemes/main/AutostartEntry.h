// SPDX-License-Identifier: GPL-3.0-or-later
// Starting with the desktop session: writes or removes the program's autostart entry
// (platform/Autostart.h), whose Exec line starts `Executable`.
#pragma once

#include "runtime/TEventPoint.h"

#include <QString>
#include <QStringList>

class TAutostartEntry : public TDebug
{
  public:
    // The entry's name ("Quiven" gives Quiven.desktop), the program it starts and that program's
    // arguments.
    QString Name;
    QString Executable;
    QStringList Arguments;

    // Writes the entry. One that cannot be written shows a message box (and goes to the log).
    void doWrite(TData &data, uint16_t index);
    // The same for a write nobody asked for just then (the start-up renewing the entry): a failure only
    // goes to the log, since no one may be there to close a box.
    void doWriteLogged(TData &data, uint16_t index);
    // Removes the entry; one that is not there is not reported.
    void doRemove(TData &data, uint16_t index);

  private:
    void write(bool showFailure);
};
