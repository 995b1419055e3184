// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/DisplayWindowArtwork.h"

#include "schemes/common/ArtworkPainting.h"

#include <QPainter>

QPixmap DisplayWindowPicture(int width, int height)
{
    QPixmap picture = ArtworkCanvas(width, height, QColor(255, 0, 255));
    QPainter painter(&picture);
    PaintDisplayWindow(painter, width, height);
    return picture;
}

void PaintDisplayWindow(QPainter &painter, int width, int height)
{
    // No smoothing at the outline: every pixel is either the key colour or the panel.
    painter.setPen(QPen(ArtworkColors::TileEdge, 2));
    QLinearGradient panel(0, 0, 0, height);
    panel.setColorAt(0, QColor(24, 30, 40));
    panel.setColorAt(1, QColor(8, 12, 18));
    painter.setBrush(panel);
    painter.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 14, 14);
    painter.setPen(QPen(QColor(70, 90, 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(6.5, 6.5, width - 13, height - 13), 10, 10);
}
