// SPDX-License-Identifier: GPL-3.0-or-later
// Dot-matrix text, as a character display shows it: each pixel of the text set in a small bitmap face
// becomes one round dot.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace DotMatrix {
// Draws `text` into `box`, left aligned and vertically centred, with characters of about `height`
// pixels; what does not fit the box is cut at its right edge.
void Paint(QPainter &painter, const QRectF &box, const QString &text, qreal height, const QColor &color);
} // namespace DotMatrix
