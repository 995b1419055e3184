// SPDX-License-Identifier: GPL-3.0-or-later
// Colours as the program keeps them: integers 0x00BBGGRR (red in the low byte).
#pragma once

#include <QColor>
#include <cstdint>

// The colour of a colour integer; the high byte is ignored.
QColor ColorFromRef(int32_t colorRef);
int32_t RefFromColor(const QColor &color);
