// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/SchemeContainer.h"

#include "elements/hiHub.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"

TEventPoint TSchemeContainer::fanOut(std::initializer_list<TEventPoint> outputs)
{
    return fanOut(std::vector<TEventPoint>(outputs));
}

TEventPoint TSchemeContainer::fanOut(const std::vector<TEventPoint> &outputs)
{
    auto *hub = make<THIHub>(int(outputs.size()));
    hub->onEvent = outputs;
    return Point<&THIHub::doWork>(hub);
}

void TSchemeContainer::alsoFire(TEventPoint &slot, const TEventPoint &extra)
{
    slot = slot.handler ? fanOut({slot, extra}) : extra;
}

void TSchemeContainer::alsoFire(std::initializer_list<TEventPoint *> targets, const TEventPoint &extra)
{
    for (TEventPoint *slot : targets)
        alsoFire(*slot, extra);
}

THIini *TSchemeContainer::iniKey(const char *section, const char *key, uint8_t valueType)
{
    auto *ini = make<THIini>();
    ini->FileName = "rds.ini";
    ini->Section = section;
    ini->Key = key;
    ini->ValueType = valueType;
    return ini;
}

TEventPoint TSchemeContainer::whenOne(const TEventPoint &target)
{
    auto *isOne = make<THIIf_else>();
    isOne->Operand2 = IntegerData(1);
    isOne->onTrue = target;
    return Point<&THIIf_else::doCompare>(isOne);
}

THIMultiElement *TSchemeContainer::subScheme(int outputs, int dataPoints, QObject *parentControl,
                                             TCreateRoutine create)
{
    auto *element = make<THIMultiElement>(outputs, dataPoints, parentControl);
    m_pending.emplace_back(element, create);
    return element;
}

void TSchemeContainer::createSubSchemes()
{
    for (const auto &[element, create] : m_pending)
        if (create) element->setCreateRoutine(create);
    m_pending.clear();
}
