// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's menu: its items in order, one a line, and their numbers.
#pragma once

namespace TrayMenu {

enum Item : int {
    Show = 0,
    DynamicPs = 2,
    DynamicRt = 3,
    Tp = 4,
    Ta = 5,
    RdsSettings = 7,
    DpsAndDrt = 8,
    OtherSettings = 9,
    Information = 10,
    Exit = 12,
    ItemCount = 13
};

inline constexpr const char *Items = "Show\n"
                                     "-\n"
                                     "Dynamic PS\n"
                                     "Dynamic RT\n"
                                     "TP\n"
                                     "TA\n"
                                     "-\n"
                                     "RDS Settings\n"
                                     "DPS and DRT\n"
                                     "Other Settings\n"
                                     "Information\n"
                                     "-\n"
                                     "Exit";

} // namespace TrayMenu
