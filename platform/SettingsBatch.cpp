// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SettingsBatch.h"

#include "platform/SettingsDocument.h"

SettingsBatch::~SettingsBatch()
{
    if (--s_depth == 0) SettingsDocument::flushAll();
}
