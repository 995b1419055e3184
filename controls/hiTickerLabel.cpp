// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiTickerLabel.h"

#include <QLabel>

THITickerLabel::THITickerLabel(QWidget *parent, int left, int top, int width, int height,
                               const QByteArray &caption)
    : THILabel(parent, left, top, width, height, caption)
{
    QFont font = label()->font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    label()->setFont(font);
}
