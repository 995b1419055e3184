// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/Artwork.h"
#include "schemes/common/ArtworkPainting.h"

#include <QPainter>

namespace {
constexpr int TitleHeight = 34;
constexpr int CaptionLeft = 36;
const QRectF MastBox(8, 3, 24, 24);

// Text in `box`; bold from 15 pixels up.
void paintText(QPainter &painter, const QString &text, const QRectF &box, Qt::Alignment alignment,
               int pixelSize, const QColor &color)
{
    QFont font = painter.font();
    font.setBold(pixelSize >= 15);
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, alignment, text);
}

// The caption in the title strip, after the mast.
void paintCaption(QPainter &painter, const QString &caption, const QColor &color)
{
    paintText(painter, caption, QRectF(CaptionLeft, 0, 360, TitleHeight - 3),
              Qt::AlignLeft | Qt::AlignVCenter, 15, color);
}

void paintTitleStrip(QPainter &painter, int width)
{
    QLinearGradient strip(0, 0, 0, TitleHeight);
    strip.setColorAt(0, ArtworkColors::TitleTop);
    strip.setColorAt(1, ArtworkColors::TitleBottom);
    painter.fillRect(0, 0, width, TitleHeight, strip);
    painter.fillRect(0, TitleHeight, width, 1, ArtworkColors::Border);
}

// A soft sunken frame around an area of the window.
void paintWell(QPainter &painter, const QRectF &rect)
{
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 70));
    painter.drawRoundedRect(rect.translated(0.5, 0.5), 5, 5);
    painter.setPen(QPen(QColor(120, 140, 165), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect.translated(-0.5, -0.5), 5, 5);
}
// A blue disc filling the square of `size`, with a thin light ring inside its edge.
void paintLogoDisc(QPainter &painter, int size)
{
    QRadialGradient disc(size * 0.45, size * 0.35, size * 0.7);
    disc.setColorAt(0, ArtworkColors::TileTop.lighter(125));
    disc.setColorAt(1, ArtworkColors::TitleBottom);
    painter.setPen(QPen(ArtworkColors::Border, 3));
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    painter.setPen(QPen(QColor(255, 255, 255, 190), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(12, 12, size - 24, size - 24));
}

} // namespace

void PaintWindowBackground(QPainter &painter, int width, int height, const QString &caption)
{
    QLinearGradient surface(0, 0, 0, height);
    surface.setColorAt(0, ArtworkColors::SurfaceTop);
    surface.setColorAt(1, ArtworkColors::SurfaceBottom);
    painter.fillRect(0, 0, width, height, surface);
    paintTitleStrip(painter, width);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMast(painter, MastBox, 0b111, ArtworkColors::InactiveCaption);
    paintCaption(painter, caption, ArtworkColors::InactiveCaption);
    paintWell(painter, QRectF(8, 44, 80, 290));
    paintWell(painter, QRectF(80, 43, 476, 321));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ArtworkColors::Border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width - 1, height - 1);
}

void PaintTitle(QPainter &painter, int left, int width, const QString &caption)
{
    // It covers the title strip of the background, drawn in the same places.
    painter.translate(-left, 0);
    paintTitleStrip(painter, left + width);
    painter.fillRect(left, 0, width, 1, ArtworkColors::Border);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintMast(painter, MastBox, 0b111, Qt::white);
    paintCaption(painter, caption, Qt::white);
}

void PaintLogo(QPainter &painter, int size)
{
    painter.fillRect(0, 0, size, size, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLogoDisc(painter, size);
    PaintMast(painter, QRectF(size * 0.34, size * 0.08, size * 0.32, size * 0.32), 0b111, Qt::white);
    paintText(painter, QStringLiteral("Quiven"), QRectF(0, size * 0.42, size, size * 0.2), Qt::AlignCenter,
              size / 6, Qt::white);
    paintText(painter, QStringLiteral("RDS Encoder"), QRectF(0, size * 0.62, size, size * 0.1),
              Qt::AlignCenter, size / 15, QColor(210, 226, 245));
}

QPixmap LogoMask(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(0, 0, size, size));
    return pixmap;
}
