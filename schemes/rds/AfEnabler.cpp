// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/rds/AfEnabler.h"

#include "elements/hiMathParse.h"
#include "runtime/hiEditMulti.h"

AfEnabler::AfEnabler(TMultiParent *element) : TRdsPanelScheme(element, InputCount, 0)
{
    std::vector<TEventPoint> tests;
    for (uint16_t i = 0; i < EventCount; ++i) {
        auto *test = make<THIMathParse>(1);
        test->setMathStr("%1>=" + QByteArray::number(i + 1));
        test->onResult = event(i);
        tests.push_back(Point<&THIMathParse::doCalc>(test));
    }
    iface()->inputs[Count] = fanOut(tests);
    createSubSchemes();
}

THIEditMulti *AfEnabler::create(TMultiParent *element, QObject *)
{
    return (new AfEnabler(element))->interfaceElement();
}
