// SPDX-License-Identifier: GPL-3.0-or-later
// The background of the information and thermometer windows: a dark display panel with rounded
// corners on the key colour magenta (0xFF00FF), which the window cuts away. The window keeps only the
// outline (its mask) and draws the panel at each paint.
#pragma once

#include <QPixmap>

class QPainter;

constexpr int32_t DisplayKeyColor = 16711935;

// The panel on the key colour, from which the window's outline is cut.
QPixmap DisplayWindowPicture(int width, int height);
// Paints the panel alone (width x height).
void PaintDisplayWindow(QPainter &painter, int width, int height);
