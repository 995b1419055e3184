// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/SensorReports.h"

#include "elements/hiBlockFind.h"
#include "elements/hiDoData.h"
#include "elements/hiFormatStr.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiHub.h"
#include "elements/hiIf_else.h"
#include "elements/hiMathParse.h"
#include "elements/hiMemory.h"
#include "elements/hiStrCat.h"
#include "elements/hiTrim.h"
#include "runtime/hiEditMulti.h"
#include "schemes/connection/HeldTemperature.h"
#include "schemes/connection/SensorReading.h"
#include "schemes/connection/SensorRouter.h"

#include <iterator>
#include <utility>
#include <vector>

namespace {

const char *const FahrenheitExpression = "round(32+(%1*1.8))";

} // namespace

SensorReports::SensorReports(TMultiParent *element)
{
    makeInterface(element, InputCount, DataOutputCount);
    // Every "<S ... >" block of a received text, then every "<H ... >" block, trimmed, to the router.
    const SubScheme<SensorRouter> router = subScheme<SensorRouter>(nullptr);
    const std::pair<const char *, SensorRouter::Input> reports[] = {{"<S", SensorRouter::ReportS},
                                                                    {"<H", SensorRouter::ReportH}};
    auto *blocks = make<THIHub>(int(std::size(reports)));
    for (uint16_t i = 0; i < std::size(reports); ++i) {
        auto *find = make<THIBlockFind>();
        find->StartMark = reports[i].first;
        find->EndMark = ">";
        auto *trim = make<THITrim>();
        blocks->onEvent[i] = Point<&THIBlockFind::doSearch>(find);
        find->onBlock = Point<&THITrim::doTrim>(trim);
        trim->onTrimmed = router.input(reports[i].second);
    }
    auto *temperatureText = make<THIGetIndexData>(2);
    auto *held = make<THeldTemperature>();
    held->dtText = Point<&THIGetIndexData::getData>(temperatureText);
    router.on(SensorRouter::Path1) = buildPath(FirstText, temperatureText, held);
    router.on(SensorRouter::Path2) = buildPath(SecondText, nullptr, nullptr);

    iface()->inputs[Received] = Point<&THIHub::doWork>(blocks);
    iface()->inputs[Swap] = router.input(SensorRouter::Swap);
    iface()->inputs[SelectUnit] = Point<&THIGetIndexData::doSelect>(temperatureText);
    iface()->dataPoints[TemperatureText] = Point<&THeldTemperature::getText>(held);
    createSubSchemes();
}

THIEditMulti *SensorReports::create(TMultiParent *element, QObject *)
{
    return (new SensorReports(element))->interfaceElement();
}

// One display path. Its last Celsius and Fahrenheit texts answer `unitTexts`, and `held` learns of its
// readings and failures, when they are given.
TEventPoint SensorReports::buildPath(uint16_t path, THIGetIndexData *unitTexts, THeldTemperature *held)
{
    const TEventPoint output = event(path);
    auto *isError = make<THIIf_else>();
    isError->Operand2 = StringData("ERR");
    const TEventPoint noSensor = withValue(StringData("NO SENSOR"), output);
    isError->onTrue = held ? fanOut({Point<&THeldTemperature::doNoSensor>(held), noSensor}) : noSensor;

    auto *celsius = make<THIStrCat>();
    celsius->Str2 = "'C";
    auto *toFahrenheit = make<THIMathParse>(2);
    toFahrenheit->setMathStr(FahrenheitExpression);
    toFahrenheit->ResultType = MathRealResult;
    auto *fahrenheit = make<THIStrCat>();
    fahrenheit->Str2 = "'F";
    auto *lastC = make<THIMemory>();
    auto *lastF = make<THIMemory>();
    auto *both = make<THIFormatStr>(2);
    both->Mask = "%1 ; %2";
    std::vector<TEventPoint> onReading{Point<&THIStrCat::doConcat>(celsius),
                                       Point<&THIMathParse::doCalc>(toFahrenheit)};
    if (held) onReading.push_back(Point<&THeldTemperature::doReading>(held));
    isError->onFalse = fanOut(onReading);
    celsius->onConcatenated = Point<&THIMemory::doSetValue>(lastC);
    toFahrenheit->onResult = Point<&THIStrCat::doConcat>(fahrenheit);
    fahrenheit->onConcatenated = Point<&THIMemory::doSetValue>(lastF);
    lastF->onChanged = Point<&THIFormatStr::doFormat>(both);
    both->dtArg[0] = Point<&THIMemory::getCurrent>(lastC);
    both->dtArg[1] = Point<&THIMemory::getCurrent>(lastF);
    both->onFormatted = output;
    if (unitTexts) {
        unitTexts->dtData[0] = Point<&THIMemory::getCurrent>(lastC);
        unitTexts->dtData[1] = Point<&THIMemory::getCurrent>(lastF);
    }
    // A report that is no plausible temperature counts as the sensor's error report.
    auto *reading = make<TSensorReading>();
    reading->onReading = Point<&THIIf_else::doCompare>(isError);
    return Point<&TSensorReading::doCheck>(reading);
}
