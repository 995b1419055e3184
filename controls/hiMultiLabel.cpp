// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiMultiLabel.h"

#include <QLabel>

THIMultiLabel::THIMultiLabel(QWidget *parent, int left, int top, int width, int height,
                             const QByteArray &caption)
    : THILabel(parent, left, top, width, height, caption)
{
    label()->setWordWrap(true);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
