#include "elements/hiStrCat.h"

#include "runtime/Read.h"

void THIStrCat::doConcat(TData &data, uint16_t)
{
    const QByteArray first = ReadString(data, dtStr1, Str1);
    m_result = first + ReadString(data, dtStr2, Str2);
    ContinueWithString(data, onConcatenated, m_result);
}

void THIStrCat::getResult(TData &data, uint16_t)
{
    SetString(data, m_result);
}
