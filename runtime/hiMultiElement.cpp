// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/hiMultiElement.h"

#include "runtime/MessageBox.h"
#include "runtime/Read.h"
#include "runtime/StartList.h"
#include "runtime/TEventPoint.h"
#include "runtime/hiMultiBase.h"

#include <algorithm>

namespace {
// Runs a creation routine; a sub-scheme created after program start gets its start notifications at once.
// As at program start, nothing fires while it is being wired.
THIEditMulti *runCreation(TCreateRoutine routine, TMultiParent *element, QObject *parent)
{
    const bool started = StartFlag();
    const bool hooks = HooksEnabled();
    SetStartFlag(false);
    SetHooksEnabled(false);
    THIEditMulti *instance = routine(element, parent);
    SetHooksEnabled(hooks);
    SetStartFlag(started);
    if (started) RunStartList();
    return instance;
}
} // namespace

void FreeSubScheme(THIEditMulti *instance)
{
    if (instance) delete instance->owner;
}

THIMultiElement::~THIMultiElement()
{
    FreeSubScheme(interface);
}

void THIMultiElement::setCreateRoutine(TCreateRoutine routine)
{
    creation = routine;
    if (mode == 0) createNow();
}

void THIMultiElement::createNow()
{
    if (!creation || interface) return;
    interface = runCreation(creation, this, parentControl);
    if (onCreated) onCreated();
}

void THIMultiElement::doWork(TData &data, uint16_t index)
{
    createNow();
    FireInterfaceInput(interface, data, index);
}

void THIMultiElement::getData(TData &data, uint16_t index)
{
    createNow();
    PullInterfaceData(interface, data, index);
}

void TBuiltOnly::doWork(TData &data, uint16_t index)
{
    for (THIMultiElement *scheme : m_schemes)
        if (scheme->interface) FireData(Point<&THIMultiElement::doWork>(scheme, index), data);
}

THIMultiElementEx::~THIMultiElementEx()
{
    while (!instances.empty()) {
        THIEditMulti *instance = instances.back();
        instances.pop_back();
        FreeSubScheme(instance);
    }
}

THIEditMulti *THIMultiElementEx::createInstance()
{
    return creation ? runCreation(creation, this, parentControl) : nullptr;
}

void THIMultiElementEx::setCreateRoutine(TCreateRoutine routine)
{
    creation = routine;
    if (mode != 0) return;
    current = createInstance();
    if (current) instances.push_back(current);
}

template <class Action> void THIMultiElementEx::withInstance(Action action)
{
    if (current) {
        action(current);
        return;
    }
    THIEditMulti *temporary = createInstance();
    if (!temporary) return;
    action(temporary);
    FreeSubScheme(temporary);
}

void THIMultiElementEx::doWork(TData &data, uint16_t index)
{
    withInstance([&](THIEditMulti *instance) { FireInterfaceInput(instance, data, index); });
}

void THIMultiElementEx::getData(TData &data, uint16_t index)
{
    withInstance([&](THIEditMulti *instance) { PullInterfaceData(instance, data, index); });
}

bool THIMultiElementEx::isExecuting(const THIEditMulti *instance) const
{
    for (const Frame *frame = m_executing; frame; frame = frame->previous)
        if (frame->instance == instance) return true;
    return false;
}

void THIMultiElementEx::doDelete(TData &data, uint16_t index)
{
    const int32_t position = ToInteger(data);
    if (position < 0 || size_t(position) >= instances.size()) return;
    THIEditMulti *instance = instances[position];
    if (isExecuting(instance)) {
        ShowMessageBox("Self destruction is not allowed !!!", "String-Debug");
        return;
    }
    FireInterfaceInput(instance, data, index);
    if (current == instance) current = nullptr;
    const auto it = std::find(instances.begin(), instances.end(), instance);
    if (it == instances.end()) return;
    instances.erase(it);
    FreeSubScheme(instance);
}

void THIMultiElementEx::childOutput(THIEditMulti *from, TData &data, uint16_t index)
{
    Frame frame{from, m_executing};
    m_executing = &frame;
    TMultiParent::childOutput(from, data, index);
    m_executing = frame.previous;
}
