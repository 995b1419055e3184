// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiDisplayLabel.h"

THIDisplayLabel::THIDisplayLabel(QWidget *parent, TDisplayText::Style style, int left, int top, int width,
                                 int height, const QByteArray &caption)
    : TWin(new TDisplayText(style, parent), left, top, width, height)
{
    setCaption(caption);
}

void THIDisplayLabel::showText(const QString &text)
{
    if (auto *display = static_cast<TDisplayText *>(widget())) display->setText(text);
}
