// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/DisplayText.h"

#include "controls/DotMatrix.h"
#include "controls/SevenSegment.h"

#include <QFontInfo>
#include <QPainter>

TDisplayText::TDisplayText(Style style, QWidget *parent) : QWidget(parent), m_style(style) {}

void TDisplayText::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    update();
}

void TDisplayText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor color = palette().color(QPalette::WindowText);
    const qreal height = QFontInfo(font()).pixelSize();
    // A line break ends what a one-line display can show.
    const QString line = m_text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    if (m_style == SevenSegmentStyle)
        SevenSegment::Paint(painter, rect(), line, height, color);
    else
        DotMatrix::Paint(painter, rect(), line, height, color);
}
