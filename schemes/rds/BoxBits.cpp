// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/BoxBits.h"

#include "controls/CheckControl.h"
#include "runtime/Read.h"

void TBoxBits::doValue(TData &data, uint16_t)
{
    const int32_t value = ReadInteger(data, TEventPoint{});
    for (size_t bit = 0; bit < Boxes.size(); ++bit)
        Boxes[bit]->setChecked((value >> bit) & 1);
    FireInteger(onSet, value);
}

void TBoxBits::getValue(TData &data, uint16_t)
{
    int32_t value = 0;
    for (size_t bit = 0; bit < Boxes.size(); ++bit)
        value |= Boxes[bit]->checked() ? 1 << bit : 0;
    SetInteger(data, value);
}
