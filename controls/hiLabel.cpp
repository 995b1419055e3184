// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiLabel.h"

#include <QLabel>

THILabel::THILabel(QWidget *parent, int left, int top, int width, int height, const QByteArray &caption)
    : TWin(new QLabel(parent), left, top, width, height)
{
    label()->setTextFormat(Qt::PlainText);
    label()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setCaption(caption);
}

QLabel *THILabel::label() const
{
    return static_cast<QLabel *>(widget());
}

void THILabel::setAlignment(Qt::Alignment alignment)
{
    if (label()) label()->setAlignment(alignment);
}

void THILabel::showText(const QString &text)
{
    if (label()) label()->setText(text);
}
