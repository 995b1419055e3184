// SPDX-License-Identifier: GPL-3.0-or-later
// The two sides of a sub-scheme boundary as the inside sees them.
#pragma once

#include "runtime/TEventPoint.h"

#include <vector>

class TClassMultiBase;
class THIEditMulti;

// The parent side (THIMultiElement, THIMultiElementEx): the sub-scheme's outputs and data points as
// wired in the parent.
class TMultiParent : public TDebug
{
  public:
    TMultiParent(int outputs, int dataPoints) : onEvent(outputs), dtData(dataPoints) {}

    std::vector<TEventPoint> onEvent;
    std::vector<TEventPoint> dtData;

    // Output i of the instance `from`: fires the parent's output record i with the caller's record.
    virtual void childOutput(THIEditMulti *from, TData &data, uint16_t index);
    // Data request i of `from`: pulls the parent's data record i, KindAbsent when it is unconnected.
    virtual void childData(THIEditMulti *from, TData &data, uint16_t index);
};

// The child side: input i of the sub-scheme is wired to `inputs[i]`, data point i is answered by
// `dataPoints[i]`; the elements inside fire the sub-scheme's outputs into `doWork` and ask for outside
// data through `getData`.
class THIEditMulti : public TDebug
{
  public:
    THIEditMulti(TMultiParent *parentElement, TClassMultiBase *container, int inputCount, int dataPointCount)
        : parent(parentElement), owner(container), inputs(inputCount), dataPoints(dataPointCount)
    {
    }

    TMultiParent *parent;
    TClassMultiBase *owner;
    std::vector<TEventPoint> inputs;
    std::vector<TEventPoint> dataPoints;

    void doWork(TData &data, uint16_t index);
    void getData(TData &data, uint16_t index);
};

// The interface element of a sub-scheme with several instances; it behaves as THIEditMulti.
class THIEditMultiEx : public THIEditMulti
{
  public:
    using THIEditMulti::THIEditMulti;
};

// Fires input i of `target` (when it has one) or pulls its data point i (KindAbsent when unconnected).
void FireInterfaceInput(THIEditMulti *target, TData &data, uint16_t index);
void PullInterfaceData(THIEditMulti *target, TData &data, uint16_t index);
