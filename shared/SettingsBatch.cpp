// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/SettingsBatch.h"

#include "shared/SettingsDocument.h"

SettingsBatch::~SettingsBatch()
{
    if (--s_depth == 0) SettingsDocument::flushAll();
}
