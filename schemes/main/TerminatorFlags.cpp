// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/main/TerminatorFlags.h"

#include "elements/hiHub.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"

TerminatorFlags::TerminatorFlags(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, DataOutputCount);
    auto *hub = make<THIHub>(2);
    hub->onEvent[0] = flag(iface, "(%1>=0)and(%1<2)", CrLf);
    hub->onEvent[1] = flag(iface, "%1=2", Lf);
    iface->inputs[DeviceIndex] = Point<&THIHub::doWork>(hub);
}

TEventPoint TerminatorFlags::flag(THIEditMulti *iface, const char *expression, uint16_t dataOutput)
{
    auto *test = make<THIMathParse>(1);
    test->setMathStr(expression);
    auto *value = make<THIMemory>();
    value->setInitial(IntegerData(0));
    test->onResult = Point<&THIMemory::doSetValue>(value);
    iface->dataPoints[dataOutput] = Point<&THIMemory::getCurrent>(value);
    return Point<&THIMathParse::doCalc>(test);
}

THIEditMulti *TerminatorFlags::create(TMultiParent *element, QObject *)
{
    return (new TerminatorFlags(element))->interfaceElement();
}
