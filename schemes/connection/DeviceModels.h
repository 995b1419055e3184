// SPDX-License-Identifier: GPL-3.0-or-later
// The encoder models of the device list: the line end each one's commands carry, the radio text length
// it takes and the values that tell the other pages what the model supports.
#pragma once

#include "runtime/TEventPoint.h"

#include <array>
#include <cstdint>

class TDeviceModels : public TDebug
{
  public:
    // What a model tells the other pages, in the order of the connection panel's model events.
    enum Output : uint16_t {
        TenPages = 0,           // 1: show pages 7 to 10 of the paged PS
        ScrollingPs = 1,        // 1: show the scrolling and paged PS entries
        StaticPs = 2,           // 1: show the static PS entry
        BinaryClockTime = 3,    // clock-time variant: 0 text, 1 binary
        DeviceIndex = 4,        // the device index itself
        ShortScrollingText = 5, // scrolling text limit: 0 56 characters, 1 24
        Flag12 = 6,             // not connected
        Flag13 = 7,             // not connected
        Af = 8,                 // 1: show the AF entry
        OutputCount = 9
    };

    // A device index selected in the list (by the user or by the loaded selection).
    void doSelect(TData &data, uint16_t index);

    // The device index read from the settings file, as its text: a whole number (spaces around it and a
    // sign allowed) is clamped to the known models (below 0 gives the first, above the last the last, however
    // far); any other text ("1e400", "1.5", "2x") is no index and gives the first model, as a missing key
    // does, and is logged. The index goes on to onStoredIndex, so a stored index always selects a model.
    void doStoredIndex(TData &data, uint16_t index);

    void getLineTerminator(TData &data, uint16_t index);
    // The index to remember in the settings file; 0 until a model was selected.
    void getRemembered(TData &data, uint16_t index);

    // The number of models in the device list.
    static int32_t Count();
    // The radio text length model `device` takes (0 <= device < Count()), and the longest of them.
    static int32_t RtLength(int32_t device);
    static int32_t LongestRtLength();
    // What model `device` carries besides the radio text (any index: one outside the list is the first
    // model, as a stored index is): a static PS, or a scrolling PS of up to `scrollingPsLength`
    // characters; an AF list.
    struct Offer
    {
        int32_t rtLength;
        bool staticPs;
        int32_t scrollingPsLength;
        bool af;
    };
    static Offer OfferOf(int32_t device);

    // The model a stored text selects (see doStoredIndex); `number` says whether it was a whole number.
    static int32_t StoredIndex(const QByteArray &stored, bool &number);

    // The point behind model output `output`.
    TEventPoint &onModel(uint16_t output) { return m_onModel[output]; }

    TEventPoint onStoredIndex;

  private:
    std::array<TEventPoint, OutputCount> m_onModel;
    QByteArray m_lineTerminator = "\r\n";
    int32_t m_remembered = 0;
};
