// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/AutostartEntry.h"

#include "platform/Autostart.h"
#include "runtime/MessageBox.h"
#include "shared/Codepage.h"

void TAutostartEntry::doWrite(TData &, uint16_t)
{
    write(true);
}

void TAutostartEntry::doWriteLogged(TData &, uint16_t)
{
    write(false);
}

void TAutostartEntry::write(bool showFailure)
{
    if (WriteAutostartEntry(Name, Executable, Arguments)) return;
    // The words of the other system's message ("registry value") are kept: logs are searched for them.
    qWarning("quiven: the registry value \"%s\" cannot be written (the autostart entry in %s)",
             qPrintable(Name), qPrintable(AutostartFolder()));
    if (showFailure)
        ShowMessageBox(ToCp1251(QStringLiteral("Не удалось произвести запись в реестр")), "String-Debug");
}

void TAutostartEntry::doRemove(TData &, uint16_t)
{
    RemoveAutostartEntry(Name);
}
