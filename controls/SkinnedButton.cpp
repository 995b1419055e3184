// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SkinnedButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal Radius = 3;
} // namespace

TSkinnedButton::TSkinnedButton(QWidget *parent) : QPushButton(parent)
{
    // Mouse over repaints the button in its hover colours.
    setAttribute(Qt::WA_Hover);
}

void TSkinnedButton::setFaces(const std::array<Face, StateCount> &faces)
{
    m_faces = faces;
    update();
}

TSkinnedButton::State TSkinnedButton::currentState() const
{
    if (!isEnabled()) return Disabled;
    if (isDown()) return Pressed;
    if (underMouse()) return Hover;
    if (hasFocus()) return Focus;
    return Normal;
}

void TSkinnedButton::paintEvent(QPaintEvent *)
{
    const Face &colors = m_faces[currentState()];
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, Radius, Radius);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, colors.light);
    gradient.setColorAt(1, colors.face);
    painter.fillPath(outline, gradient);
    painter.setPen(colors.frame);
    painter.drawPath(outline);
    // The shadow line along the bottom, between the rounded corners.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colors.shadow);
    painter.drawLine(QPointF(Radius, height() - 1), QPointF(width() - 1 - Radius, height() - 1));

    if (!icon().isNull()) {
        const QPixmap picture = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const QSize size = picture.deviceIndependentSize().toSize();
        painter.drawPixmap(QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()),
                           picture);
        return;
    }
    painter.setPen(colors.text);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
