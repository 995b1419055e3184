// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/ArtworkPainting.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtMath>

QPixmap ArtworkCanvas(int width, int height, const QColor &fill)
{
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(qCeil(width * ratio), qCeil(height * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    return pixmap;
}

void PaintMast(QPainter &painter, const QRectF &box, unsigned waves, const QColor &color)
{
    // Drawn on a 32 x 32 grid.
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 32.0, box.height() / 32.0);
    const QPointF top(16, 12);
    painter.setPen(QPen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({QPointF(11, 27.5), top + QPointF(0, 3), QPointF(21, 27.5)}));
    painter.drawLine(QPointF(13.2, 22), QPointF(18.8, 22));
    painter.setBrush(color);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(top, 2.6, 2.6);
    painter.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 3; ++wave) {
        if (!(waves & (1u << wave))) continue;
        const qreal radius = 5.5 + 4.2 * wave;
        QColor shade = color;
        shade.setAlphaF(1.0 - 0.2 * wave);
        painter.setPen(QPen(shade, 2.0, Qt::SolidLine, Qt::RoundCap));
        const QRectF circle(top.x() - radius, top.y() - radius, 2 * radius, 2 * radius);
        painter.drawArc(circle, -45 * 16, 90 * 16);
        painter.drawArc(circle, 135 * 16, 90 * 16);
    }
    painter.restore();
}
