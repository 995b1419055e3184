// SPDX-License-Identifier: GPL-3.0-or-later
// The information window: a small shaped window that sums up what the encoder is being told (PI and
// PTY, the TP and TA flags, music or speech, the clock time while it is sent, the dynamic PS and RT),
// or "RDS Encoder not connected!" while the link is closed ("Link lost, reconnecting..." while its device
// is away). Its menu toggles the main window's "show
// when minimised" option, keeps it on top, makes it transparent (both written to "rds.ini" at once),
// shows the thermometer and closes it.
#pragma once

#include "schemes/windows/DisplayWindow.h"

#include <cstdint>

class THIFormatStr;
class THIIf_else;
class THILabel;
class THIini;
class TMenuChoice;

class InfoWindow : public DisplayWindow
{
    Q_GADGET
  public:
    enum Input : uint16_t {
        // Show the window and bring it to the front; with the thermometer stuck to it, also ShowThermometer.
        ShowWindow = 0,
        // Read "Transparent" and "Top" and apply each as the menu choice would, without writing it back.
        Start = 1,
        // 1 checks the menu's "Show" item, any other value unchecks it.
        ShowItemState = 2,
        CloseWindow = 3,
        // "PI: %1   PTY: %2" from the data inputs PiText and PtyText.
        RefreshPiPty = 4,
        // The value is the flag to refresh: one of the Flag values below.
        RefreshFlag = 5,
        // The dynamic PS text (trimmed) and the dynamic RT text (as it is).
        DynamicPsText = 6,
        // The value is LinkOpened (0), LinkClosed (1) or LinkLostState (2): colours and which labels show;
        // closed and lost differ in the notice's words.
        LinkState = 7,
        NotUsed = 8,
        // "CT: %1" with the current local time, "h:m  D-M-Y".
        RefreshClock = 9,
        DynamicRtText = 10,
        // Writes the window's place while it is open (its settings are written when they change).
        Save = 11,
        InputCount = 12
    };
    Q_ENUM(Input)
    enum Flag : int32_t { TpFlag = 0, TaFlag = 1, MusicSpeechFlag = 2, ClockTimeFlag = 3 };
    enum LinkStateValue : int32_t { LinkOpened = 0, LinkClosed = 1, LinkLostState = 2 };

    enum Event : uint16_t {
        // "Show" chosen in the menu.
        ShowChosen = 0,
        // After RefreshFlag: 1 or 0 for TP and TA, "S" or "M" for music/speech.
        TpState = 1,
        TaState = 2,
        MusicSpeech = 3,
        // "Show Temperature", or ShowWindow while the thermometer is stuck to the window.
        ShowThermometer = 4,
        // The window's opacity after a transparency choice: 210 (transparent) or 255.
        Alpha = 5,
        OnTopOn = 6,
        OnTopOff = 7,
        // 1 or 0, after OnTopOn or OnTopOff.
        OnTopState = 8,
        // The window moved (its place is written by Save while it is open, or when it closes).
        Moved = 9,
        // The window was closed by its menu or a double click while the thermometer is stuck to it.
        ClosedWhileStuck = 10,
        EventCount = 11
    };
    Q_ENUM(Event)
    enum DataInput : uint16_t {
        PiText = 0,
        PtyText = 1,
        Tp = 2,
        Ta = 3,
        // 1 for speech.
        MusicSpeechState = 4,
        ClockTimeOn = 5,
        // The thermometer window's "Stick" switch (1 on).
        ThermometerStick = 6,
        DataInputCount = 7
    };
    Q_ENUM(DataInput)
    // Shown: 1 while the window is on the screen, else 0.
    enum DataOutput : uint16_t { WindowHandle = 0, WindowWidth = 1, Shown = 2, DataOutputCount = 3 };
    Q_ENUM(DataOutput)

    // The menu's items, counted with the sub-menu headers and the separator.
    enum MenuItem : int32_t {
        ShowItem = 0,
        OnTopEnable = 2,
        OnTopDisable = 3,
        TransparentEnable = 5,
        TransparentDisable = 6,
        ShowTemperatureItem = 7,
        CloseItem = 9,
        MenuItemCount = 10
    };

    static constexpr int Width = 550, Height = 143;
    static constexpr int TransparentAlpha = 210, OpaqueAlpha = 255;
    static constexpr const char *PlacementKey = "rds.ini\\Info window";
    static constexpr const char *NotConnectedText = "RDS Encoder not connected!";
    static constexpr const char *LinkLostText = "Link lost, reconnecting...";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    InfoWindow(TMultiParent *element, QObject *parentControl);
    void buildLabels();
    void buildFlags();
    void buildLinkState();
    void buildChoices();
    void buildMenu();
    void wireInterface();

    // 1 to `target` when the data input reads 1, 0 otherwise.
    TEventPoint flagTo(uint16_t point, const TEventPoint &target);
    // `action` when the thermometer is stuck to the window.
    TEventPoint whenStuck(const TEventPoint &action);
    // The setting `key` of "Other settings": the value goes to the file and then to `choice`.
    THIini *setting(const char *key);
    TEventPoint storeAndChoose(THIini *key, TMenuChoice *choice, int32_t value);

    THIDisplayLabel *m_notConnected = nullptr;
    THIDisplayLabel *m_piPty = nullptr;
    THIDisplayLabel *m_tp = nullptr;
    THIDisplayLabel *m_ta = nullptr;
    THIDisplayLabel *m_musicSpeech = nullptr;
    THIDisplayLabel *m_clock = nullptr;
    THIDisplayLabel *m_dps = nullptr;
    THIDisplayLabel *m_drt = nullptr;
    THIFormatStr *m_piPtyText = nullptr;
    THIFormatStr *m_clockText = nullptr;
    TEventPoint m_flagRoute;
    TEventPoint m_linkRoute;
    TEventPoint m_close;
    TEventPoint m_start;
    std::vector<TEventPoint> m_menuActions;
};
