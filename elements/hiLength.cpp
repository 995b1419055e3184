// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiLength.h"

#include "runtime/Read.h"

void THILength::doMeasure(TData &data, uint16_t)
{
    m_length = int32_t(ReadString(data, dtText).size());
    FireInteger(onLength, m_length);
}

void THILength::getResult(TData &data, uint16_t)
{
    SetInteger(data, m_length);
}
