// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawn pictures share: the colours, the mast and the canvas they are drawn on.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace ArtworkColors {
inline const QColor TileTop{47, 120, 200};
inline const QColor TileBottom{18, 56, 108};
inline const QColor TileEdge{12, 36, 72};
inline const QColor Glyph{40, 48, 60};
inline const QColor SurfaceTop{236, 241, 247};
inline const QColor SurfaceBottom{204, 214, 226};
inline const QColor TitleTop{38, 72, 116};
inline const QColor TitleBottom{22, 46, 80};
inline const QColor Border{16, 32, 56};
inline const QColor InactiveCaption{150, 170, 194};
} // namespace ArtworkColors

// An empty picture of width x height in device-independent pixels, filled with `fill`, made at the
// screens' pixel ratio (QT_SCALE_FACTOR, a scaled desktop) so that what is drawn on it in those same
// coordinates stays sharp there.
QPixmap ArtworkCanvas(int width, int height, const QColor &fill = Qt::transparent);

// A transmitter mast filling `box` (a square), with the waves whose bits are set in `waves` (bit 0 the
// innermost of three).
void PaintMast(QPainter &painter, const QRectF &box, unsigned waves, const QColor &color);
