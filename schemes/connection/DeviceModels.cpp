// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/DeviceModels.h"

#include "runtime/Read.h"
#include "runtime/StderrLog.h"
#include "shared/CommandFields.h"

#include <algorithm>
#include <span>

namespace {

using M = TDeviceModels;

// Marks the place in a firing order where the line end is stored.
constexpr uint16_t StoreLineEnd = UINT16_MAX;

// The stand-alone models fire the ten-pages flag before the line end is stored; the last-on model
// stores the line end first and fires neither the ten-pages flag nor the scrolling text limit.
constexpr uint16_t StandAloneOrder[] = {M::TenPages,           StoreLineEnd, M::ScrollingPs, M::StaticPs,
                                        M::BinaryClockTime,    M::Flag12,    M::Flag13,      M::DeviceIndex,
                                        M::ShortScrollingText, M::Af};
constexpr uint16_t LastOnOrder[] = {StoreLineEnd,   M::ScrollingPs, M::StaticPs, M::BinaryClockTime,
                                    M::DeviceIndex, M::Flag12,      M::Flag13,   M::Af};

struct Model
{
    const char *lineTerminator;
    int32_t rtLength;
    std::span<const uint16_t> order;
    int32_t tenPages = 0, scrollingPs = 0, staticPs = 0, binaryClockTime = 0, shortScrollingText = 0,
            flag12 = 0, flag13 = 0, af = 0;
};

// By device index: "Quiven 10(Stand Alone)", "Quiven 20(Stand Alone)", "Quiven 20(Last On)".
constexpr Model Models[] = {
    {.lineTerminator = "\r\n",
     .rtLength = 64,
     .order = StandAloneOrder,
     .tenPages = 1,
     .scrollingPs = 1,
     .af = 1},
    {.lineTerminator = "\r\n",
     .rtLength = 32,
     .order = StandAloneOrder,
     .scrollingPs = 1,
     .shortScrollingText = 1},
    {.lineTerminator = "\n",
     .rtLength = 35,
     .order = LastOnOrder,
     .staticPs = 1,
     .binaryClockTime = 1,
     .flag12 = 1,
     .flag13 = 1},
};
constexpr int32_t ModelCount = int32_t(std::size(Models));
constexpr int32_t LongestRt = std::ranges::max_element(Models, {}, &Model::rtLength)->rtLength;
// A radio text from the command socket is checked against the longest model's length.
static_assert(LongestRt == CommandProtocol::RtLength);

// What model `device` fires on `output`; the device index output carries the index itself.
int32_t valueOf(const Model &model, int32_t device, uint16_t output)
{
    switch (output) {
    case M::TenPages:
        return model.tenPages;
    case M::ScrollingPs:
        return model.scrollingPs;
    case M::StaticPs:
        return model.staticPs;
    case M::BinaryClockTime:
        return model.binaryClockTime;
    case M::ShortScrollingText:
        return model.shortScrollingText;
    case M::Flag12:
        return model.flag12;
    case M::Flag13:
        return model.flag13;
    case M::Af:
        return model.af;
    default:
        return device;
    }
}

} // namespace

void TDeviceModels::doSelect(TData &data, uint16_t)
{
    const int32_t device = ToInteger(data);
    if (device < 0 || device >= ModelCount) return;
    m_remembered = device;
    const Model &model = Models[device];
    for (const uint16_t output : model.order) {
        if (output == StoreLineEnd)
            m_lineTerminator = model.lineTerminator;
        else
            FireInteger(onModel(output), valueOf(model, device, output));
    }
}

int32_t TDeviceModels::Count()
{
    return ModelCount;
}

int32_t TDeviceModels::RtLength(int32_t device)
{
    return Models[device].rtLength;
}

TDeviceModels::Offer TDeviceModels::OfferOf(int32_t device)
{
    const Model &model = Models[device >= 0 && device < ModelCount ? device : 0];
    // The scrolling PS panel's limits: 56 characters, 24 for a short scrolling text.
    const int32_t scrolling = model.scrollingPs == 0 ? 0 : model.shortScrollingText == 1 ? 24 : 56;
    return {model.rtLength, model.staticPs == 1, scrolling, model.af == 1};
}

int32_t TDeviceModels::LongestRtLength()
{
    return LongestRt;
}

int32_t TDeviceModels::StoredIndex(const QByteArray &stored, bool &number)
{
    QByteArray digits = stored.trimmed();
    const bool negative = digits.startsWith('-');
    if (negative || digits.startsWith('+')) digits.remove(0, 1);
    number = !digits.isEmpty() &&
             std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!number) return 0;
    // Any number of digits: past the last model only "more" matters.
    int32_t value = 0;
    for (const char c : digits)
        if (value < ModelCount) value = value * 10 + (c - '0');
    return negative ? 0 : std::min(value, ModelCount - 1);
}

void TDeviceModels::doStoredIndex(TData &data, uint16_t)
{
    const QByteArray stored = ReadString(data, TEventPoint{});
    bool number = false;
    const int32_t device = StoredIndex(stored, number);
    if (!number && !stored.trimmed().isEmpty())
        LogLine("rds.ini: the stored \"Device\" \"" + stored.left(40) +
                "\" is no whole number: the first model is used");
    ContinueWithInteger(data, onStoredIndex, device);
}

void TDeviceModels::getLineTerminator(TData &data, uint16_t)
{
    SetString(data, m_lineTerminator);
}

void TDeviceModels::getRemembered(TData &data, uint16_t)
{
    SetInteger(data, m_remembered);
}
