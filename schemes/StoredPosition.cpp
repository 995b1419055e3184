#include "schemes/StoredPosition.h"

#include "runtime/Read.h"

void TStoredPosition::doLoad(TData &data, uint16_t)
{
    const int32_t position = ReadInteger(data, TEventPoint{});
    if (position >= 0 && position < Count) {
        FireInteger(onSelect, position);
        return;
    }
    FireString(onClear, QByteArray());
    FireInteger(onPosition, -1);
}
