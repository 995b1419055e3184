/*
 * Turns a selected device index into its model's settings. Each known model has its own table of
 * steps. doSelect runs that table in order, firing model outputs and storing the line end at the
 * step that says so. getLineTerminator and getRemembered then report what the last valid selection
 * left.
 */
#include "schemes/DeviceModels.h"

#include "runtime/Read.h"

#include <span>

namespace {

using Panel = ConnectionPanel;

// One step of a selection: a model output fired with its value, or the line end stored.
struct Step
{
    // A ConnectionPanel model output number, or StoreLineEnd.
    uint16_t output;
    int32_t value;
};
// No model output uses this number, so it can mark the step that stores the line end.
constexpr uint16_t StoreLineEnd = UINT16_MAX;

// Each model's steps in firing order. An output a model leaves out does not fire for it.
constexpr Step StandAlone10[] = {{Panel::ModelTenPages, 1},
                                 {StoreLineEnd, 0},
                                 {Panel::ModelScrollingPs, 1},
                                 {Panel::ModelStaticPs, 0},
                                 {Panel::ModelBinaryClockTime, 0},
                                 {Panel::ModelFlag12, 0},
                                 {Panel::ModelFlag13, 0},
                                 {Panel::ModelDeviceIndex, 0},
                                 {Panel::ModelShortScrollingText, 0},
                                 {Panel::ModelAf, 1}};
constexpr Step StandAlone20[] = {{Panel::ModelTenPages, 0},
                                 {StoreLineEnd, 0},
                                 {Panel::ModelScrollingPs, 1},
                                 {Panel::ModelStaticPs, 0},
                                 {Panel::ModelBinaryClockTime, 0},
                                 {Panel::ModelFlag12, 0},
                                 {Panel::ModelFlag13, 0},
                                 {Panel::ModelDeviceIndex, 1},
                                 {Panel::ModelShortScrollingText, 1},
                                 {Panel::ModelAf, 0}};
// This table has no ModelTenPages or ModelShortScrollingText step, so selecting this model leaves
// those outputs silent.
constexpr Step LastOn20[] = {{StoreLineEnd, 0},
                             {Panel::ModelScrollingPs, 0},
                             {Panel::ModelStaticPs, 1},
                             {Panel::ModelBinaryClockTime, 1},
                             {Panel::ModelDeviceIndex, 2},
                             {Panel::ModelFlag12, 1},
                             {Panel::ModelFlag13, 1},
                             {Panel::ModelAf, 0}};

struct Model
{
    const char *lineTerminator;
    std::span<const Step> steps;
};

// By device index: "Quiven 10(Stand Alone)", "Quiven 20(Stand Alone)", "Quiven 20(Last On)".
const Model Models[] = {{"\r\n", StandAlone10}, {"\r\n", StandAlone20}, {"\n", LastOn20}};
// Indexes at or above this are ignored by doSelect.
constexpr int32_t ModelCount = int32_t(std::size(Models));

} // namespace

void TDeviceModels::doSelect(TData &data, uint16_t)
{
    const int32_t device = ToInteger(data);
    // An out-of-range index changes nothing: the remembered index and the line end keep their last
    // values, and no output fires.
    if (device < 0 || device >= ModelCount) return;
    SetInteger(m_remembered, device);
    const Model &model = Models[device];
    // For index 2, "\n" is stored first, then ScrollingPs 0, StaticPs 1, BinaryClockTime 1,
    // DeviceIndex 2, Flag12 1, Flag13 1 and Af 0 fire. Receivers that read the line end then
    // already see the new one.
    for (const Step &step : model.steps) {
        if (step.output == StoreLineEnd)
            m_lineTerminator = model.lineTerminator;
        else
            FireInteger(onModel(step.output), step.value);
    }
}

void TDeviceModels::getLineTerminator(TData &data, uint16_t)
{
    // Until a valid selection this is the initial "\r\n".
    SetString(data, m_lineTerminator);
}

void TDeviceModels::getRemembered(TData &data, uint16_t)
{
    // Stays empty until the first valid doSelect stores an index.
    CopyValue(data, m_remembered);
}
