// SPDX-License-Identifier: GPL-3.0-or-later
// The strip at the bottom of the main window headed "Now sending PS and RT:": the PS and the radio text
// last sent to the encoder (long texts scroll, the PS through PsTicker, the RT through RtTicker), the PTY,
// the M/S state and the TP and TA indicators. While the link's device is away the title line says so. It
// only displays what the main window gives it.
#pragma once

#include "runtime/TData.h"
#include "schemes/common/SchemeContainer.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

class PsTicker;
class QObject;
class QWidget;
class RtTicker;
class THIEditMulti;
class THILabel;
class THIMemory;
class THIPanelRush;
class TMultiParent;

class NowSendingPanel : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        ShowPanel = 0,
        PsText = 1,
        // A radio text: shown only when it differs from the last one given here, cut to the RT display
        // length of the device and trimmed.
        RtText = 2,
        // 0 or 1: the font of the value labels.
        LinkState = 3,
        // The device index: the RT display length is 64 for 0, 32 for 1, 35 for 2 (0 before any).
        DeviceIndex = 4,
        TpFlag = 5,
        TaFlag = 6,
        // Refreshes the PTY value from data input PtyName (the incoming text when that is not wired).
        RefreshPty = 7,
        MsText = 8,
        // A second source of PS texts, handled as PsText.
        PsTextAlt = 9,
        PsTickInterval = 10,
        PsTickMinimum = 11,
        PsTickStep = 12,
        // A radio text shown as it is: no change filter, no cut, no trim.
        RtTextAsIs = 13,
        // 1 while the open link's device is away: the title line reads LinkLostTitle in red and the values
        // are drawn as while disconnected; 0 when it is back.
        LinkLost = 14,
        InputCount = 15
    };
    Q_ENUM(Input)
    // PsHanded: the PS text handed to the PS line (the whole text, then the visible part at each tick);
    // RtShown: each radio text as stored for display; RtLineRest: the RT line after its first ":".
    enum Event : uint16_t { PsHanded = 0, RtShown = 1, RtLineRest = 2, EventCount = 3 };
    Q_ENUM(Event)
    enum DataInput : uint16_t { PtyName = 0, DataInputCount = 1 };
    Q_ENUM(DataInput)

    static constexpr const char *Title = "Now sending PS and RT:";
    static constexpr const char *LinkLostTitle = "Link lost, reconnecting...";

    // Position of the strip in the main window.
    static constexpr int Left = 83, Top = 370, Width = 470, Height = 83;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    NowSendingPanel(TMultiParent *element, QObject *parentControl);

    void buildLabels(QWidget *parent);
    void buildTickers(QObject *parentControl);
    // Input RtText: change filter, cut to the display length, trim.
    TEventPoint buildRtFilter(const TEventPoint &show);
    // Input LinkState: one of the two fonts for every value label.
    TEventPoint buildFonts();
    // Input LinkLost: the title line and the fonts.
    TEventPoint buildLinkLost();
    // The two fonts of the value labels, in `order`.
    std::vector<TData> fontData(std::initializer_list<int> order);
    // An input that takes an index and sends values[index] to `target`; other indexes do nothing.
    TEventPoint choice(const std::vector<TData> &values, const TEventPoint &target);
    void wireInterface();

    THIPanelRush *m_panel = nullptr;
    THILabel *m_title = nullptr;
    THILabel *m_ps = nullptr;
    THILabel *m_rt = nullptr;
    THILabel *m_pty = nullptr;
    THILabel *m_ms = nullptr;
    THILabel *m_tp = nullptr;
    THILabel *m_ta = nullptr;
    SubScheme<PsTicker> m_psTicker;
    SubScheme<RtTicker> m_rtTicker;
    THIMemory *m_rtLength = nullptr;
    TFontRec m_fonts[2];
    // Sets a font on every value label.
    TEventPoint m_valueFonts;
};
