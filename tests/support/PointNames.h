// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the scheme containers' boundary points, as their point enums give them (PointName,
// recorded when a sub-scheme of the kind is made), so that a failed expectation says "ClockTick", not 6.
#pragma once

#include "schemes/common/PointNames.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// The wiring check's lines ("RdsSettingsPage event 6 (in MainWindow)") with each number named:
// "RdsSettingsPage event ClockTick (in MainWindow)".
QString NamePoints(const QString &lines);
// The names of `indexes`, points of that kind of `container`, in order.
std::vector<std::string> PointNames(const QString &container, const QString &kind,
                                    const std::vector<uint16_t> &indexes);
