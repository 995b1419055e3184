// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hiEditMulti.h"

#include "runtime/Read.h"

namespace {
void pullOrAbsent(const std::vector<TEventPoint> &points, TData &data, uint16_t index)
{
    if (index < points.size())
        PullOrAbsent(points[index], data);
    else
        SetAbsent(data);
}
} // namespace

void TMultiParent::childOutput(THIEditMulti *, TData &data, uint16_t index)
{
    if (index < onEvent.size()) FireEvent(onEvent[index], data);
}

void TMultiParent::childData(THIEditMulti *, TData &data, uint16_t index)
{
    pullOrAbsent(dtData, data, index);
}

void THIEditMulti::doWork(TData &data, uint16_t index)
{
    if (parent) parent->childOutput(this, data, index);
}

void THIEditMulti::getData(TData &data, uint16_t index)
{
    if (parent)
        parent->childData(this, data, index);
    else
        SetAbsent(data);
}

void FireInterfaceInput(THIEditMulti *target, TData &data, uint16_t index)
{
    if (target && index < target->inputs.size()) FireEvent(target->inputs[index], data);
}

void PullInterfaceData(THIEditMulti *target, TData &data, uint16_t index)
{
    if (target)
        pullOrAbsent(target->dataPoints, data, index);
    else
        SetAbsent(data);
}
