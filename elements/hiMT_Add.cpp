#include "elements/hiMT_Add.h"

#include "runtime/Read.h"

void THIMT_Add::doAdd(TData &data, uint16_t)
{
    const TData pulled = PullValue(dtData);
    TData chain;
    CopyChain(chain, KindOf(pulled) != KindAbsent ? pulled : Data);
    AppendChain(chain, data);
    FireData(onValues, chain);
    FreeChain(chain);
}
