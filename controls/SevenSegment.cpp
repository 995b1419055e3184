// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SevenSegment.h"

#include <QPainter>
#include <QPolygonF>
#include <vector>

namespace SevenSegment {
namespace {
struct Glyph
{
    char character;
    uint8_t segments;
};

constexpr Glyph Glyphs[] = {
    {'0', 0x3F}, {'1', 0x06}, {'2', 0x5B}, {'3', 0x4F}, {'4', 0x66}, {'5', 0x6D}, {'6', 0x7D}, {'7', 0x07},
    {'8', 0x7F}, {'9', 0x6F}, {'-', 0x40}, {'_', 0x08}, {'A', 0x77}, {'b', 0x7C}, {'C', 0x39}, {'c', 0x58},
    {'d', 0x5E}, {'E', 0x79}, {'F', 0x71}, {'G', 0x3D}, {'H', 0x76}, {'h', 0x74}, {'I', 0x06}, {'J', 0x1E},
    {'L', 0x38}, {'N', 0x37}, {'n', 0x54}, {'O', 0x3F}, {'o', 0x5C}, {'P', 0x73}, {'r', 0x50}, {'S', 0x6D},
    {'t', 0x78}, {'U', 0x3E}, {'u', 0x1C}, {'y', 0x6E},
};

// One place of the display: a digit cell (with its decimal point) or a narrow mark.
struct Place
{
    enum Kind { Digit, Apostrophe, Colon } kind = Digit;
    uint8_t segments = 0;
    bool point = false;
};

uint8_t lookUp(char c)
{
    for (const Glyph &glyph : Glyphs)
        if (glyph.character == c) return glyph.segments;
    return 0xFF;
}

std::vector<Place> placesOf(const QString &text)
{
    std::vector<Place> places;
    for (const QChar c : text) {
        if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && !places.empty() && !places.back().point &&
            places.back().kind == Place::Digit) {
            places.back().point = true;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            places.push_back({Place::Digit, 0, true});
        } else if (c == QLatin1Char('\'')) {
            places.push_back({Place::Apostrophe});
        } else if (c == QLatin1Char(':') || c == QLatin1Char(';')) {
            places.push_back({Place::Colon});
        } else {
            places.push_back({Place::Digit, SegmentsOf(c)});
        }
    }
    return places;
}

// The measures of one digit cell, `height` pixels high.
struct Cell
{
    explicit Cell(qreal digitHeight)
        : height(digitHeight), width(digitHeight * 0.5), thickness(digitHeight * 0.11),
          gap(digitHeight * 0.16), narrow(digitHeight * 0.22)
    {
    }
    qreal advance(const Place &place) const { return place.kind == Place::Digit ? width + gap : narrow; }

    qreal height, width, thickness, gap, narrow;
};

// A segment between two points on one line, with pointed ends.
QPolygonF bar(QPointF from, QPointF to, qreal thickness)
{
    const qreal half = thickness / 2;
    if (from.y() == to.y())
        return QPolygonF({from,
                          {from.x() + half, from.y() - half},
                          {to.x() - half, to.y() - half},
                          to,
                          {to.x() - half, to.y() + half},
                          {from.x() + half, from.y() + half}});
    return QPolygonF({from,
                      {from.x() + half, from.y() + half},
                      {to.x() + half, to.y() - half},
                      to,
                      {to.x() - half, to.y() - half},
                      {from.x() - half, from.y() + half}});
}

std::vector<QPolygonF> segmentShapes(const Cell &cell, QPointF at)
{
    const qreal t = cell.thickness, g = t * 0.2;
    const qreal left = at.x() + t / 2, right = at.x() + cell.width - t / 2;
    const qreal top = at.y() + t / 2, middle = at.y() + cell.height / 2,
                bottom = at.y() + cell.height - t / 2;
    return {bar({left + g, top}, {right - g, top}, t),        bar({right, top + g}, {right, middle - g}, t),
            bar({right, middle + g}, {right, bottom - g}, t), bar({left + g, bottom}, {right - g, bottom}, t),
            bar({left, middle + g}, {left, bottom - g}, t),   bar({left, top + g}, {left, middle - g}, t),
            bar({left + g, middle}, {right - g, middle}, t)};
}

void paintDigit(QPainter &painter, const Cell &cell, QPointF at, const Place &place, const QColor &lit,
                const QColor &unlit)
{
    const std::vector<QPolygonF> shapes = segmentShapes(cell, at);
    for (size_t i = 0; i < shapes.size(); ++i) {
        painter.setBrush(place.segments & (1u << i) ? lit : unlit);
        painter.drawPolygon(shapes[i]);
    }
    const qreal dot = cell.thickness * 1.1;
    painter.setBrush(place.point ? lit : unlit);
    painter.drawEllipse(
        QRectF(at.x() + cell.width + (cell.gap - dot) / 2, at.y() + cell.height - dot, dot, dot));
}

void paintMark(QPainter &painter, const Cell &cell, QPointF at, const Place &place)
{
    const qreal t = cell.thickness, x = at.x() + (cell.narrow - t) / 2;
    if (place.kind == Place::Apostrophe) {
        painter.drawPolygon(bar({x + t / 2, at.y()}, {x + t / 2, at.y() + cell.height * 0.3}, t));
        return;
    }
    painter.drawEllipse(QRectF(x, at.y() + cell.height * 0.25, t, t));
    painter.drawEllipse(QRectF(x, at.y() + cell.height * 0.7, t, t));
}
} // namespace

uint8_t SegmentsOf(QChar c)
{
    if (c.unicode() > 0x7F) return c == QChar(0xB0) ? 0x63 : 0;
    const char latin = char(c.unicode());
    uint8_t segments = lookUp(latin);
    if (segments == 0xFF)
        segments = lookUp(c.isUpper() ? char(c.toLower().unicode()) : char(c.toUpper().unicode()));
    return segments == 0xFF ? 0 : segments;
}

void Paint(QPainter &painter, const QRectF &box, const QString &text, qreal height, const QColor &color)
{
    const std::vector<Place> places = placesOf(text);
    const qreal digitHeight = qMin(height, box.height());
    const Cell cell(digitHeight);
    qreal total = 0;
    for (const Place &place : places)
        total += cell.advance(place);
    const qreal squeeze = total > box.width() && total > 0 ? box.width() / total : 1.0;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.translate(box.left(), box.top() + (box.height() - digitHeight) / 2);
    painter.scale(squeeze, 1.0);
    QColor unlit = color;
    unlit.setAlphaF(0.12);
    qreal x = 0;
    for (const Place &place : places) {
        if (place.kind == Place::Digit) {
            paintDigit(painter, cell, {x, 0}, place, color, unlit);
        } else {
            painter.setBrush(color);
            paintMark(painter, cell, {x, 0}, place);
        }
        x += cell.advance(place);
    }
    painter.restore();
}
} // namespace SevenSegment
