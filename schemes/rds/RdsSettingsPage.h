// SPDX-License-Identifier: GPL-3.0-or-later
// The "RDS Settings" page: the selector on the left and one panel per RDS parameter on the right, all at
// one place; the page loads and saves the panels' settings and sends every command they build.
#pragma once

#include "schemes/common/SchemeContainer.h"
#include "schemes/rds/PagePlace.h"
#include "schemes/rds/RdsParameters.h"

#include <array>
#include <cstdint>
#include <span>

class AfPanel;
class ClockTimeSender;
class DiPanel;
class EncoderMemoryButtons;
class PagedPsPanel;
class PiPanel;
class PtyPanel;
class QObject;
class QWidget;
class RadioTextPanel;
class RdsSelector;
class ScrollingPsPanel;
class StaticPsPanel;
class THIPanelRush;
class TRdsPanel;
class TrafficFlagsPanel;

class RdsSettingsPage : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        ShowPage = 0,
        Load = 1,
        LinkStateChanged = 2,
        SetPty = 3,
        SetTp = 4,
        SetTa = 5,
        ToggleTp = 6,
        ToggleTa = 7,
        ShowScrollingPs = 8,
        ShowStaticPs = 9,
        ClockTimeVariant = 10,
        ShowPagesSevenToTen = 11,
        DeviceIndex = 12,
        ShortScrollingText = 13,
        ShowAf = 14,
        SetMs = 15,
        Save = 16,
        // TP, TA and M/S sent again as their boxes stand (the encoder missed them while its device was
        // away).
        ResendFlags = 17,
        // A value typed or chosen in its panel and sent as the panel's button or box sends it: the PI
        // text, the static PS, the radio text, the DI value (0..15), the "Transmit CT" box (0/1).
        SetPi = 18,
        SetStaticPs = 19,
        SetRt = 20,
        SetDi = 21,
        SetCt = 22,
        // A scrolling PS text sent as its panel's "Send PS" would; AF codes "c1,c2,..." chosen and sent
        // as the AF panel's "Send AF" would (AfPanel::SetList).
        SetScrollingPs = 23,
        SetAf = 24,
        InputCount = 25
    };
    Q_ENUM(Input)
    enum Event : uint16_t {
        Command = 0,
        FlagChanged = 1,
        TpState = 2,
        TaState = 3,
        PiOrPtyChanged = 4,
        StaticDataSent = 5,
        ClockTick = 6,
        PsTextSent = 7,
        PsIntervalMs = 8,
        PsKind = 9,
        DsMode = 10,
        RadioTextSent = 11,
        // A setting that Save writes has changed: typed, chosen, ticked or set through an input.
        SettingsChanged = 12,
        // A command without its line end (Command carries those that are written as they are).
        Line = 13,
        EventCount = 14
    };
    Q_ENUM(Event)
    enum DataOutput : uint16_t {
        TransmitCt = 0,
        TpBox = 1,
        TaBox = 2,
        MsBox = 3,
        PiText = 4,
        PtyName = 5,
        PtyCode = 6,
        DiValue = 7,
        // 1 while the chosen model takes a static PS (ShowStaticPs), 0 before and otherwise.
        StaticPsOffered = 8,
        DataOutputCount = 9
    };
    Q_ENUM(DataOutput)
    enum DataInput : uint16_t { LinkConnected = 0, DataInputCount = 1 };
    Q_ENUM(DataInput)

    // The page's place in the main window's page area.
    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;

    // Places on the page of the controls that come with the clock-time sender and the encoder memory
    // buttons (handed down to them): the "Transmit CT" box under the selector, the two buttons under the
    // panels.
    using Place = TPagePlace;
    static constexpr Place TransmitCtBox{10, 226, 118, 20};
    static constexpr Place SaveToEepromButton{134, 222, 155, 26};
    static constexpr Place ReadFromEepromButton{304, 222, 155, 26};

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    // The panels, one of each kind, made in the order of the selector's entries.
    struct Panels
    {
        SubScheme<PiPanel> pi;
        SubScheme<ScrollingPsPanel> scrollingPs;
        SubScheme<PagedPsPanel> pagedPs;
        SubScheme<RadioTextPanel> radioText;
        SubScheme<PtyPanel> pty;
        SubScheme<DiPanel> di;
        SubScheme<TrafficFlagsPanel> trafficFlags;
        SubScheme<StaticPsPanel> staticPs;
        SubScheme<AfPanel> af;
        // All of them by RdsParameter::Id, seen through the points they share.
        std::array<SubScheme<TRdsPanel>, RdsParameter::Count> all() const;
    };
    using enum RdsParameter::Id;
    // Stands for the clock-time sender in the load and save orders.
    static constexpr int ClockTime = RdsParameter::Count;

    RdsSettingsPage(TMultiParent *element, QObject *parentControl);

    void buildPanels();
    void wireSelector();
    void wirePanelEvents();
    void wireLoadAndSave();
    void wireInputs();
    void wireDataOutputs();
    // A fan-out to `forPanels` of the panels (`forClock` of the clock-time sender) in `order`.
    template <class PanelInput, class ClockInput>
    TEventPoint inOrder(std::span<const int> order, PanelInput forPanels, ClockInput forClock);

    THIPanelRush *m_page = nullptr;
    SubScheme<RdsSelector> m_selector;
    Panels m_panels;
    // The clock-time sender ("Transmit CT" and its timer) and the two encoder memory buttons.
    SubScheme<ClockTimeSender> m_clockTime;
    SubScheme<EncoderMemoryButtons> m_encoderMemory;
};
