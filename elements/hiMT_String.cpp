// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiMT_String.h"

#include "runtime/Read.h"
#include "runtime/TDataChain.h"

void THIMT_String::doSplit(TData &data, uint16_t)
{
    const char separator = Char.isEmpty() ? '\0' : Char[0];
    const QByteArray text = ReadString(data, dtText);
    // Every piece ends at a separator; the text is read as if one more stood at its end.
    TDataChain chain;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); start <= text.size(); at = text.indexOf(separator, start)) {
        const qsizetype end = at < 0 ? text.size() : at;
        chain.append(StringData(text.mid(start, end - start)));
        start = end + 1;
    }
    FireData(onValues, chain.head());
}
