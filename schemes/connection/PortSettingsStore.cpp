// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/PortSettingsStore.h"

#include "elements/hiINI.h"
#include "platform/PortSettings.h"
#include "runtime/StderrLog.h"
#include "shared/Codepage.h"

void TPortSettingsStore::doLoad(TData &, uint16_t)
{
    const PortSettings settings = PortSettings::Load(THIini::ResolveFileName(FileName));
    for (const QString &problem : settings.problems)
        LogLine(ToCp1251(problem));
    settings.apply();
}

void TPortSettingsStore::doSave(TData &, uint16_t)
{
    PortSettings::Current().save(THIini::ResolveFileName(FileName));
}
