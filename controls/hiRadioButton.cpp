// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiRadioButton.h"

#include <QRadioButton>

THIRadioButton::THIRadioButton(QWidget *parent, int left, int top, int width, int height,
                               const QByteArray &caption)
    : TCheckControl(new QRadioButton(parent), left, top, width, height, caption)
{
}
