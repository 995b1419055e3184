// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/windows/ThermometerPlacer.h"

#include "elements/hiDoData.h"
#include "elements/hiMathParse.h"
#include "elements/hiWinTools.h"
#include "runtime/hiEditMulti.h"

ThermometerPlacer::ThermometerPlacer(TMultiParent *element)
{
    THIEditMulti *iface = makeInterface(element, InputCount, 0);
    auto *info = make<THIWinTools>();
    info->dtHandle = outside(InfoHandle);
    auto *thermometer = make<THIWinTools>();
    thermometer->dtHandle = outside(ThermometerHandle);

    auto *top = make<THIDoData>();
    top->dtData = Point<&THIWinTools::getTop>(info);
    top->onEmitted = Point<&THIWinTools::doSetTop>(thermometer);

    auto *left = make<THIMathParse>(2);
    left->setMathStr(LeftExpression);
    left->dtX[0] = Point<&THIWinTools::getLeft>(info);
    left->dtX[1] = outside(InfoWidth);
    left->onResult = Point<&THIWinTools::doSetLeft>(thermometer);

    iface->inputs[PlaceNow] = fanOut({Point<&THIDoData::doEmit>(top), Point<&THIMathParse::doCalc>(left)});
    createSubSchemes();
}

THIEditMulti *ThermometerPlacer::create(TMultiParent *element, QObject *)
{
    return (new ThermometerPlacer(element))->interfaceElement();
}
