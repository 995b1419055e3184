#include "elements/hiMT_String.h"

#include "runtime/Read.h"

void THIMT_String::doSplit(TData &data, uint16_t)
{
    const char separator = Char.isEmpty() ? '\0' : Char[0];
    const QByteArray text = ReadString(data, dtText);
    // Every piece ends at a separator; the text is read as if one more stood at its end.
    TData chain;
    TData *tail = nullptr;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(separator); start <= text.size(); at = text.indexOf(separator, start)) {
        const qsizetype end = at < 0 ? text.size() : at;
        TData *link = tail ? new TData : &chain;
        SetString(*link, text.mid(start, end - start));
        if (tail) tail->nextValue = link;
        tail = link;
        start = end + 1;
    }
    FireData(onValues, chain);
    FreeChain(chain);
}
