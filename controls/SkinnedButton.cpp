// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SkinnedButton.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr qreal Radius = 3;
// The caption's distance from the frame's sides; the smallest point size it is drawn in to fit.
constexpr int CaptionMargin = 2;
constexpr qreal SmallestPointSize = 6;
constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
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

QRect TSkinnedButton::uncoveredFace() const
{
    QRect face = rect();
    const QWidget *parent = parentWidget();
    if (!parent || isWindow()) return face;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(this) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
        if (!above || above->isWindow() || !above->isVisibleTo(parent)) continue;
        const QRect over = above->geometry().translated(-pos()) & face;
        if (over.isEmpty() || over.top() > face.top() || over.bottom() < face.bottom()) continue;
        if (over.right() == face.right() && over.left() > face.left())
            face.setRight(over.left() - 1);
        else if (over.left() == face.left() && over.right() < face.right())
            face.setLeft(over.right() + 1);
    }
    return face;
}

QFont TSkinnedButton::fittedFont(const QRect &room) const
{
    QFont fitted = font();
    if (fitted.pointSizeF() <= 0) return fitted; // set in pixels: left as it is
    while (QFontMetrics(fitted).boundingRect(room, CaptionFlags, text()).width() > room.width() &&
           fitted.pointSizeF() - 0.5 >= SmallestPointSize)
        fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
    return fitted;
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
        painter.drawPixmap(
            QRect(QPoint(), size).translated(uncoveredFace().center() - QRect(QPoint(), size).center()),
            picture);
        return;
    }
    painter.setPen(colors.text);
    const QRect room = uncoveredFace().adjusted(CaptionMargin, 0, -CaptionMargin, 0);
    painter.setFont(fittedFont(room));
    painter.drawText(room, CaptionFlags, text());
}
