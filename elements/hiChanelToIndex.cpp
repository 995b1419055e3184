#include "elements/hiChanelToIndex.h"

void THIChanelToIndex::doWork(TData &data, uint16_t index)
{
    CopyValue(m_last, data);
    ContinueWithInteger(data, onIndex, index);
}
