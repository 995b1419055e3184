// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/ConnectionPictures.h"

#include "schemes/common/ArtworkPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QColor accentOf(ConnectionPicture kind)
{
    switch (kind) {
    case ConnectionPicture::PortsFound:
        return QColor(40, 110, 200);
    case ConnectionPicture::Failure:
        return QColor(200, 40, 40);
    case ConnectionPicture::Success:
        return QColor(30, 150, 60);
    default:
        return QColor(140, 140, 140);
    }
}

// A serial connector: a trapezoid shell with two rows of pins.
void drawConnector(QPainter &p, const QRectF &area, const QColor &color)
{
    QPainterPath shell;
    const qreal inset = area.width() * 0.12;
    shell.moveTo(area.topLeft());
    shell.lineTo(area.topRight());
    shell.lineTo(area.right() - inset, area.bottom());
    shell.lineTo(area.left() + inset, area.bottom());
    shell.closeSubpath();
    p.setPen(QPen(color.darker(140), 2));
    p.setBrush(color.lighter(160));
    p.drawPath(shell);
    p.setBrush(color.darker(120));
    p.setPen(Qt::NoPen);
    const qreal r = area.height() * 0.08;
    for (int row = 0; row < 2; ++row) {
        const int pins = 5 - row;
        const qreal y = area.top() + area.height() * (row == 0 ? 0.35 : 0.68);
        const qreal span = area.width() * (row == 0 ? 0.62 : 0.48);
        for (int i = 0; i < pins; ++i) {
            const qreal x = area.center().x() - span / 2 + span * i / (pins - 1);
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }
}

void drawMark(QPainter &p, ConnectionPicture kind, const QRectF &area)
{
    const QColor color = accentOf(kind);
    p.setPen(QPen(color, area.width() * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (kind == ConnectionPicture::Failure) {
        p.drawLine(area.topLeft(), area.bottomRight());
        p.drawLine(area.topRight(), area.bottomLeft());
    } else if (kind == ConnectionPicture::Success) {
        p.drawPolyline(
            QPolygonF({QPointF(area.left(), area.center().y()),
                       QPointF(area.left() + area.width() * 0.4, area.bottom()), area.topRight()}));
    }
}

} // namespace

void PaintConnectionPicture(QPainter &p, ConnectionPicture kind, int width, int height)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF connector(width * 0.08, height * 0.25, width * 0.55, height * 0.5);
    drawConnector(p, connector, accentOf(kind));
    const qreal side = height * 0.34;
    drawMark(p, kind, QRectF(width * 0.72, height * 0.33, side * 0.8, side));
}
