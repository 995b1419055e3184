// SPDX-License-Identifier: GPL-3.0-or-later
// What the drawn pictures share: the colours and the mast.
#pragma once

#include <QColor>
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

// A transmitter mast filling `box` (a square), with the waves whose bits are set in `waves` (bit 0 the
// innermost of three).
void PaintMast(QPainter &painter, const QRectF &box, unsigned waves, const QColor &color);
