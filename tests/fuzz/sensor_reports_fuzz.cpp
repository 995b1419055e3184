// The encoder's temperature reports as the connection panel reads them: any received text, either swap,
// then the temperature text in both units. Input: swap byte, received text.
#include "FuzzInput.h"
#include "runtime/hiMultiElement.h"
#include "schemes/SensorReports.h"
#include "support/Recorder.h"

namespace {

// "NO SENSOR" or "<celsius>'C ; <fahrenheit>'F".
bool displayText(const QByteArray &text)
{
    return text == "NO SENSOR" || (text.contains("'C ; ") && text.endsWith("'F"));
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
    }
    return 0;
}
