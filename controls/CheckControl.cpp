// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/CheckControl.h"

#include "controls/Arguments.h"

#include <QAbstractButton>

TCheckControl::TCheckControl(QAbstractButton *button, int left, int top, int width, int height,
                             const QByteArray &caption)
    : TWin(button, left, top, width, height)
{
    button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [this](bool checked) { FireInteger(onCheck, checked ? 1 : 0); });
    setCaption(caption);
}

QAbstractButton *TCheckControl::button() const
{
    return static_cast<QAbstractButton *>(widget());
}

void TCheckControl::showText(const QString &text)
{
    if (button()) button()->setText(text);
}

void TCheckControl::setChecked(bool checked)
{
    if (button()) button()->setChecked(checked);
}

bool TCheckControl::checked() const
{
    return button() && button()->isChecked();
}

void TCheckControl::check(bool state)
{
    setChecked(state);
    FireInteger(onCheck, checked() ? 1 : 0);
}

void TCheckControl::doCheck(TData &data, uint16_t)
{
    check(ReadInteger(data, NoPoint) != 0);
}

void TCheckControl::doToggle(TData &, uint16_t)
{
    check(!checked());
}

void TCheckControl::getChecked(TData &data, uint16_t)
{
    SetInteger(data, checked() ? 1 : 0);
}
