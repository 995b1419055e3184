// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder's temperature reports as the connection panel reads them: any received text, either swap,
// then the temperature text in both units. Input: swap byte, received text.
#include "FuzzInput.h"
#include "runtime/hiMultiElement.h"
#include "schemes/connection/SensorReading.h"
#include "schemes/connection/SensorReports.h"
#include "support/Recorder.h"

namespace {

// "NO SENSOR" or "<celsius>'C ; <fahrenheit>'F" with a plausible Celsius reading written as a number and a
// whole Fahrenheit number: a report that is no plausible temperature never reaches the conversion.
bool displayText(const QByteArray &text)
{
    if (text == "NO SENSOR") return true;
    const qsizetype split = text.indexOf("'C ; ");
    if (split < 0 || !text.endsWith("'F")) return false;
    bool whole = false;
    text.sliced(split + 5).chopped(2).toInt(&whole);
    const QByteArray celsius = text.first(split);
    return TSensorReading::IsPlausible(celsius) && TSensorReading::AsNumber(celsius) == celsius && whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    FuzzInput in(data, size);
    const uint8_t swap = in.byte();
    Recorder rec;
    THIMultiElement reports(SensorReports::EventCount, 0, nullptr);
    for (uint16_t i = 0; i < SensorReports::EventCount; ++i)
        reports.onEvent[i] = Recorder::input(&rec, i);
    reports.setCreateRoutine(SensorReports::create);

    TData swapValue;
    SetInteger(swapValue, swap & 1);
    FireData(Point<&THIMultiElement::doWork>(&reports, SensorReports::Swap), swapValue);
    FireData(Point<&THIMultiElement::doWork>(&reports, SensorReports::Received), StringData(in.rest()));
    for (const Recorder::Entry &e : rec.entries)
        FuzzCheck(displayText(ToString(e.value)), "a display text");
    for (int32_t unit = 0; unit < 2; ++unit) {
        TData unitValue;
        SetInteger(unitValue, unit);
        FireData(Point<&THIMultiElement::doWork>(&reports, SensorReports::SelectUnit), unitValue);
        TData text;
        PullValue(Point<&THIMultiElement::getData>(&reports, SensorReports::TemperatureText), text);
        const QByteArray shown = ToString(text);
        FuzzCheck(shown.isEmpty() || shown.endsWith(unit == 0 ? "'C" : "'F"), "a temperature text");
    }
    return 0;
}
