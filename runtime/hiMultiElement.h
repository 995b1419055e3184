// SPDX-License-Identifier: GPL-3.0-or-later
// The parent side of a sub-scheme: the element through which a container reaches a sub-scheme it built.
#pragma once

#include "runtime/hiEditMulti.h"

#include <functional>
#include <utility>
#include <vector>

class QObject;

// Builds one instance of a sub-scheme's container and returns its interface element.
using TCreateRoutine = THIEditMulti *(*)(TMultiParent *element, QObject *parentControl);

class THIMultiElement : public TMultiParent
{
  public:
    THIMultiElement(int outputs, int dataPoints, QObject *control)
        : TMultiParent(outputs, dataPoints), parentControl(control)
    {
    }
    ~THIMultiElement() override;

    THIEditMulti *interface = nullptr;
    QObject *parentControl;
    TCreateRoutine creation = nullptr;
    uint8_t mode = 0;
    // Called once the sub-scheme exists (in mode 1, when its first use built it).
    std::function<void()> onCreated;

    // Mode 0: the sub-scheme is created as soon as its routine is assigned. Mode 1: it is created when it
    // is first used (an input, a data read) or by createNow, whichever comes first.
    void setCreateRoutine(TCreateRoutine routine);
    void createNow();
    // Input i of the sub-scheme (point number i); data point i of the sub-scheme.
    void doWork(TData &data, uint16_t index);
    void getData(TData &data, uint16_t index);
};

// Passes an input on to those of its sub-schemes that are built and to no other: for work that a
// sub-scheme waiting for its first use does for itself once built (loading its file), or has no need of
// (saving what never changed).
class TBuiltOnly : public TDebug
{
  public:
    explicit TBuiltOnly(std::vector<THIMultiElement *> schemes) : m_schemes(std::move(schemes)) {}
    // Input `index` of each built sub-scheme, each with its own copy of the data.
    void doWork(TData &data, uint16_t index);

  private:
    std::vector<THIMultiElement *> m_schemes;
};

// A sub-scheme with a list of instances and a current one.
class THIMultiElementEx : public TMultiParent
{
  public:
    THIMultiElementEx(int outputs, int dataPoints, QObject *control)
        : TMultiParent(outputs, dataPoints), parentControl(control)
    {
    }
    ~THIMultiElementEx() override;

    QObject *parentControl;
    TCreateRoutine creation = nullptr;
    uint8_t mode = 0;
    std::vector<THIEditMulti *> instances;
    THIEditMulti *current = nullptr;

    void setCreateRoutine(TCreateRoutine routine);
    void doWork(TData &data, uint16_t index);
    void getData(TData &data, uint16_t index);
    // Deletes the instance at the position read from the record; point number = the input fired in it.
    void doDelete(TData &data, uint16_t index);

    void childOutput(THIEditMulti *from, TData &data, uint16_t index) override;

  private:
    // The instances firing an output at this moment, as frames on the call stack.
    struct Frame
    {
        THIEditMulti *instance;
        Frame *previous;
    };
    Frame *m_executing = nullptr;

    THIEditMulti *createInstance();
    bool isExecuting(const THIEditMulti *instance) const;
    template <class Action> void withInstance(Action action);
};

// Frees the container behind an interface element (and the interface element with it).
void FreeSubScheme(THIEditMulti *instance);
