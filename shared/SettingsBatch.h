// SPDX-License-Identifier: GPL-3.0-or-later
// A batch of settings changes: while one is open (in the program's only thread), changes of settings
// files stay in memory; when the outermost batch closes, each changed file is written once.
#pragma once

class SettingsBatch
{
  public:
    SettingsBatch() { ++s_depth; }
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;
    ~SettingsBatch();

    static bool open() { return s_depth > 0; }

  private:
    static inline int s_depth = 0;
};
