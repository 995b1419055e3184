// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiStrCatDelim.h"

#include "runtime/Read.h"

void THIStrCatDelim::doConcat(TData &data, uint16_t)
{
    // The reads go in this order: the first text, the second text, the delimiter.
    const QByteArray first = ReadString(data, dtStr1, Str1);
    const QByteArray second = ReadString(data, dtStr2, Str2);
    concatenated(data, first + ReadString(data, dtDelimiter, Delimiter) + second);
}
