// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiCheckBox.h"

#include <QCheckBox>

THICheckBox::THICheckBox(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption)
    : TCheckControl(new QCheckBox(parent), left, top, width, height, caption)
{
}
