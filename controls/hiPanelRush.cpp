// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiPanelRush.h"

#include "controls/ColorRef.h"

#include <QFrame>
#include <QLinearGradient>

THIPanelRush::THIPanelRush(QWidget *parent, int left, int top, int width, int height,
                           const QByteArray &caption)
    : TWin(new QFrame(parent), left, top, width, height)
{
    widget()->setAutoFillBackground(true);
    setCaption(caption);
}

void THIPanelRush::setGradient(int32_t topColor, int32_t bottomColor)
{
    if (!widget()) return;
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, ColorFromRef(topColor));
    gradient.setColorAt(1, ColorFromRef(bottomColor));
    QPalette palette = widget()->palette();
    palette.setBrush(QPalette::Window, gradient);
    widget()->setPalette(palette);
}
