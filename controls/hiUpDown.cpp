// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/hiUpDown.h"

#include "controls/Arguments.h"

#include <QSignalBlocker>
#include <QSpinBox>

THIUpDown::THIUpDown(QWidget *parent, int left, int top, int width, int height)
    : TWin(new QSpinBox(parent), left, top, width, height)
{
    QSpinBox *box = spin();
    box->setRange(0, 100);
    QObject::connect(box, &QSpinBox::valueChanged, box,
                     [this](int value) { FireInteger(onPosition, value); });
}

QSpinBox *THIUpDown::spin() const
{
    return static_cast<QSpinBox *>(widget());
}

void THIUpDown::setRange(int minimum, int maximum)
{
    if (!spin()) return;
    const QSignalBlocker blocker(spin());
    spin()->setRange(minimum, maximum);
}

void THIUpDown::setStep(int step)
{
    if (spin()) spin()->setSingleStep(step);
}

void THIUpDown::setPosition(int position)
{
    if (!spin()) return;
    const QSignalBlocker blocker(spin());
    spin()->setValue(position);
}

int THIUpDown::position() const
{
    return spin() ? spin()->value() : 0;
}

void THIUpDown::doPosition(TData &data, uint16_t)
{
    setPosition(ReadInteger(data, NoPoint));
    FireInteger(onPosition, position());
}

void THIUpDown::doMin(TData &data, uint16_t)
{
    if (spin()) setRange(ReadInteger(data, NoPoint), spin()->maximum());
}

void THIUpDown::doMax(TData &data, uint16_t)
{
    if (spin()) setRange(spin()->minimum(), ReadInteger(data, NoPoint));
}

void THIUpDown::getPosition(TData &data, uint16_t)
{
    SetInteger(data, position());
}
