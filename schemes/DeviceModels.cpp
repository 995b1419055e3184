#include "schemes/DeviceModels.h"

#include "runtime/Read.h"

namespace {

// -1: the output does not fire for that model.
struct Model
{
    const char *lineTerminator;
    std::array<int32_t, TDeviceModels::OutputCount> values; // outputs 6 to 14
};

const Model Models[] = {
    {"\r\n", {1, 1, 0, 0, 0, 0, 0, 0, 1}},
    {"\r\n", {0, 1, 0, 0, 1, 1, 0, 0, 0}},
    {"\n", {-1, 0, 1, 1, 2, -1, 1, 1, 0}},
};

// Firing order of the outputs, as event numbers; 0 marks where the line end is stored.
constexpr int StandAloneOrder[] = {6, 0, 7, 8, 9, 12, 13, 10, 11, 14};
constexpr int LastOnOrder[] = {0, 7, 8, 9, 10, 12, 13, 14};

} // namespace

void TDeviceModels::doSelect(TData &data, uint16_t)
{
    const int32_t device = ToInteger(data);
    if (device < 0 || device > 2) return;
    SetInteger(m_remembered, device);
    const Model &model = Models[device];
    auto fire = [&](int event) {
        if (event == 0) {
            m_lineTerminator = model.lineTerminator;
            return;
        }
        const int32_t value = model.values[event - 6];
        if (value >= 0) FireInteger(onModel[event - 6], value);
    };
    if (device == 2)
        for (int event : LastOnOrder)
            fire(event);
    else
        for (int event : StandAloneOrder)
            fire(event);
}

void TDeviceModels::getLineTerminator(TData &data, uint16_t)
{
    SetString(data, m_lineTerminator);
}

void TDeviceModels::getRemembered(TData &data, uint16_t)
{
    CopyValue(data, m_remembered);
}
