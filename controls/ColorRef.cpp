// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/ColorRef.h"

QColor ColorFromRef(int32_t colorRef)
{
    const auto v = static_cast<uint32_t>(colorRef);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

int32_t RefFromColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
