// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/AfCountCode.h"

#include "elements/hiDoData.h"
#include "elements/hiIndexToChanel.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "runtime/hiEditMulti.h"

AfCountCode::AfCountCode(TMultiParent *element) : TRdsPanelScheme(element, InputCount, 0)
{
    auto *count = make<THIMemory>();
    auto *isList = make<THIMathParse>(1);
    isList->setMathStr("(%1>=1)and(%1<=6)");
    isList->dtX[0] = Point<&THIMemory::getCurrent>(count);
    auto *form = make<THIIndexToChanel>(2);
    isList->onResult = Point<&THIIndexToChanel::doRoute>(form);

    form->onEvent[0] =
        fanOut({withValue(StringData("0"), event(ShortArgument)), withValue(0, event(Variant))});
    auto *head = make<THIMathParse>(1);
    head->setMathStr("225+%1");
    head->dtX[0] = Point<&THIMemory::getCurrent>(count);
    head->onResult = event(HeadCode);
    form->onEvent[1] = fanOut({Point<&THIMathParse::doCalc>(head), withValue(1, event(Variant))});

    iface()->inputs[Count] =
        fanOut({Point<&THIMemory::doSetValue>(count), Point<&THIMathParse::doCalc>(isList)});
    createSubSchemes();
}

THIEditMulti *AfCountCode::create(TMultiParent *element, QObject *)
{
    return (new AfCountCode(element))->interfaceElement();
}
