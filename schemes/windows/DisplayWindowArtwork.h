// SPDX-License-Identifier: GPL-3.0-or-later
// The background of the information and thermometer windows: a dark display panel with rounded
// corners on the key colour magenta (0xFF00FF), which the window cuts away.
#pragma once

#include <QPixmap>

constexpr int32_t DisplayKeyColor = 16711935;

QPixmap DisplayWindowPicture(int width, int height);
