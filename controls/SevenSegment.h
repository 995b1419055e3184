// SPDX-License-Identifier: GPL-3.0-or-later
// Seven-segment digits, as a display of that kind shows them: the segments of each character and a
// painter that draws a text with them.
//
// Segments, as bits: 0 top, 1 upper right, 2 lower right, 3 bottom, 4 lower left, 5 upper left,
// 6 middle. Digits, "-", and the letters a display can form (A b C c d E F G H h I J L n O o P r S t U u
// y, either case where only one form exists) have their segments; "." and "," light the decimal point of
// the character before; "'" and ":" or ";" are narrow marks of their own; a blank and anything else is an
// empty place.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <cstdint>

class QPainter;

namespace SevenSegment {
enum Segment : uint8_t {
    Top = 1,
    UpperRight = 2,
    LowerRight = 4,
    Bottom = 8,
    LowerLeft = 16,
    UpperLeft = 32,
    Middle = 64
};

// The lit segments of one character.
uint8_t SegmentsOf(QChar c);

// Draws `text` into `box`, left aligned and vertically centred, with digits `height` pixels high
// (narrowed to fit the box's width when needed); unlit segments are drawn faintly in the same colour.
void Paint(QPainter &painter, const QRectF &box, const QString &text, qreal height, const QColor &color);
} // namespace SevenSegment
