// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the scheme containers' boundary points, as their headers' enums give them (the table is
// written at build time by tools/point_names.py), so that a failed expectation says "ClockTick", not 6.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

struct PointNameRow
{
    const char *container; // the class, as written in the source
    const char *kind;      // "input", "event", "data output" or "data input"
    int index;
    const char *name;
};

// Generated.
const std::vector<PointNameRow> &PointNameRows();

// The name of point `index` of that kind of `container`; its number when the headers give no name.
QString PointName(const QString &container, const QString &kind, int index);
// The wiring check's lines ("RdsSettingsPage event 6 (in MainWindow)") with each number named:
// "RdsSettingsPage event ClockTick (in MainWindow)".
QString NamePoints(const QString &lines);
// The names of `indexes`, points of that kind of `container`, in order.
std::vector<std::string> PointNames(const QString &container, const QString &kind,
                                    const std::vector<uint16_t> &indexes);
