// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiStrCat.h"

#include "runtime/Read.h"

void THIStrCat::doConcat(TData &data, uint16_t)
{
    const QByteArray first = ReadString(data, dtStr1, Str1);
    concatenated(data, first + ReadString(data, dtStr2, Str2));
}

void THIStrCat::getResult(TData &data, uint16_t)
{
    SetString(data, m_result);
}

void THIStrCat::concatenated(TData &data, const QByteArray &result)
{
    m_result = result;
    ContinueWithString(data, onConcatenated, m_result);
}
