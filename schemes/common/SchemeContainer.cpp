// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/common/SchemeContainer.h"

#include "elements/hiDoData.h"
#include "elements/hiHub.h"
#include "elements/hiINI.h"
#include "elements/hiIf_else.h"

#include <QtGlobal>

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

TEventPoint TSchemeContainer::event(uint16_t index) const
{
    return Point<&THIEditMulti::doWork>(iface(), index);
}

TEventPoint TSchemeContainer::outside(uint16_t index) const
{
    return Point<&THIEditMulti::getData>(iface(), index);
}

TEventPoint TSchemeContainer::withValue(const TData &value, const TEventPoint &target)
{
    auto *constant = make<THIDoData>();
    constant->Data = value;
    constant->onEmitted = target;
    return Point<&THIDoData::doEmit>(constant);
}

TEventPoint TSchemeContainer::withValue(int32_t value, const TEventPoint &target)
{
    return withValue(IntegerData(value), target);
}

TEventPoint TSchemeContainer::whenOne(const TEventPoint &target)
{
    return ifOne(target, {});
}

TEventPoint TSchemeContainer::ifOne(const TEventPoint &one, const TEventPoint &otherwise)
{
    return ifReadsOne({}, one, otherwise);
}

TEventPoint TSchemeContainer::ifReadsOne(const TEventPoint &reader, const TEventPoint &one,
                                         const TEventPoint &otherwise)
{
    auto *isOne = make<THIIf_else>();
    isOne->dtOperand1 = reader;
    isOne->Operand2 = IntegerData(1);
    isOne->onTrue = one;
    isOne->onFalse = otherwise;
    return Point<&THIIf_else::doCompare>(isOne);
}

THIMultiElement *TSchemeContainer::pendingScheme(int outputs, int dataPoints, QObject *parentControl,
                                                 TCreateRoutine create)
{
    auto *element = make<THIMultiElement>(outputs, dataPoints, parentControl);
    m_pending.emplace_back(element, create);
    return element;
}

void TSchemeContainer::createSubSchemes()
{
    for (const auto &[element, create] : m_pending)
        element->setCreateRoutine(create);
    m_pending.clear();
}
