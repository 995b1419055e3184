// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/Artwork.h"

#include "schemes/common/ArtworkPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int IconSize = 64;
constexpr int TraySize = 32;
constexpr int GlyphSize = 16;

QPixmap transparentPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A rounded tile with the program's blue gradient.
void paintTile(QPainter &painter, const QRectF &rect)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, ArtworkColors::TileTop);
    fill.setColorAt(1, ArtworkColors::TileBottom);
    painter.setPen(QPen(ArtworkColors::TileEdge, rect.width() / 32));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, rect.width() / 5, rect.width() / 5);
}

// The tile and the mast, with the waves whose bits are set in `waves` (bit 0 the innermost), on `pixmap`
// (size x size device-independent pixels).
QPixmap mastPicture(QPixmap pixmap, int size, unsigned waves)
{
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = size / 32.0;
    paintTile(painter, QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    PaintMast(painter, QRectF(0, 0, size, size), waves, Qt::white);
    return pixmap;
}

void paintGlyph(QPainter &painter, TitleGlyph glyph)
{
    painter.setPen(QPen(ArtworkColors::Glyph, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case TitleGlyph::Help: {
        // Drawn, not set in type: the window needs no bold face loaded for one sign.
        QPainterPath hook(QPointF(4.8, 5.4));
        hook.cubicTo(QPointF(4.8, 1.6), QPointF(11.2, 1.6), QPointF(11.2, 5.2));
        hook.cubicTo(QPointF(11.2, 7.6), QPointF(8, 7.6), QPointF(8, 10));
        painter.drawPath(hook);
        painter.setBrush(ArtworkColors::Glyph);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(8, 13.2), 1.4, 1.4);
        break;
    }
    case TitleGlyph::HideToTray:
        painter.drawLine(QPointF(8, 2.5), QPointF(8, 10));
        painter.drawPolyline(QPolygonF({QPointF(4.5, 7), QPointF(8, 10.5), QPointF(11.5, 7)}));
        painter.drawLine(QPointF(3, 13.5), QPointF(13, 13.5));
        break;
    case TitleGlyph::Close:
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
}
} // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, IconSize})
        icon.addPixmap(mastPicture(ArtworkCanvas(size, size), size, 0b111));
    return icon;
}

QPixmap ProgramIconPicture(int size)
{
    return mastPicture(transparentPixmap(size, size), size, 0b111);
}

QPixmap TrayPicture(int number)
{
    static constexpr unsigned Waves[] = {0b111, 0b001, 0b010, 0b100, 0b000};
    return mastPicture(ArtworkCanvas(TraySize, TraySize), TraySize, Waves[qBound(1, number, 5) - 1]);
}

QPixmap TitleGlyphPicture(TitleGlyph glyph)
{
    QPixmap pixmap = ArtworkCanvas(GlyphSize, GlyphSize);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paintGlyph(painter, glyph);
    return pixmap;
}
