// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: dynamic PS (rebuilt every 500 ms) and dynamic RT (every 1000 ms) from text
// files that other programs keep up to date, or from the weekly schedulers; the tags of the texts; the
// now-playing title scrolled or paged through the PS; the page's settings in "rds.ini".
//
// The page sends nothing itself: the PS and RT commands leave on PsCommand and RtCommand, and the TA, TP,
// M/S and PTY values of the control tags on their events, each only when it changes.
#pragma once

#include "runtime/TEventPoint.h"
#include "schemes/common/SchemeContainer.h"

#include <cstdint>
#include <vector>

class QObject;
class QWidget;
class TMultiParent;
class TNowPlayingWindow;
class THICheckBox;
class THIPathEdit;
class THIEditMulti;
class THIGetIndexData;
class THILabel;
class THIMemory;
class THIMultiElement;
class THIPanelRush;
class THIRadioButton;
class THITimer;
class THIUpDown;
class THIini;
class ThiButtonRush;
class TWin;

class DynamicTextsPage : public TSchemeContainer
{
  public:
    enum Input : uint16_t {
        ShowPage = 0,
        LoadSettings = 1,
        // 1 enables, 0 disables the "Enable DPS" and "Enable DRT" boxes (the link state).
        EnableSwitches = 2,
        // 0 or 1, as a click that leaves the box so.
        SetDynamicPs = 3,
        SetDynamicRt = 4,
        // Switches off whichever of the two is on (the link is being closed).
        SwitchOff = 5,
        ToggleDynamicPs = 6,
        ToggleDynamicRt = 7,
        SetBoth = 9,
        // The device index of the connection panel: 0 gives an RT of 64 characters, 1 of 32, 2 of 35.
        DeviceIndex = 10,
        SaveSettings = 11,
        // 0 the temperature file, 1 the encoder's temperature report.
        TemperatureSource = 12,
        // The encoder may have missed what was sent (its device was away): the next cycles send the
        // current PS and RT even when they have not changed.
        ResendTexts = 13,
        InputCount = 14
    };
    enum Event : uint16_t {
        PsCommand = 0,
        RtCommand = 1,
        // 0 or 1 after every click or set of the box.
        DynamicPsState = 2,
        DynamicRtState = 3,
        DynamicPsOn = 4,
        DynamicPsOff = 5,
        // The control tags of the PS: integers 0 or 1, and the PTY as text.
        Ta = 7,
        Tp = 8,
        MusicSpeech = 9,
        Pty = 10,
        // A setting that SaveSettings writes has changed: a path, a period, a box, a scheduler table.
        SettingsChanged = 11,
        EventCount = 12
    };
    enum DataInput : uint16_t {
        // The weekday names, Monday to Sunday.
        MondayName = 0,
        SundayName = 6,
        LineTerminator = 7,
        // The encoder's temperature report.
        TemperatureReport = 8,
        DataInputCount = 9
    };
    enum TemperatureChoice : int32_t { TemperatureFile = 0, EncoderReport = 1 };

    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;
    static constexpr int PsCycleInterval = 500;
    static constexpr int RtCycleInterval = 1000;
    static constexpr int WindowStartInterval = 1500;
    static constexpr const char *Section = "Dynamic RT and PS";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DynamicTextsPage(TMultiParent *element, QObject *parentControl);

    struct PathRow
    {
        THILabel *label;
        THIPathEdit *edit;
        ThiButtonRush *browse;
    };

    void buildControls(QWidget *parent);
    PathRow buildPathRow(QWidget *parent, int top, const char *caption, const char *name, const char *title);
    void buildModeControls(QWidget *parent);
    void buildSchedulers(QObject *parentControl);
    void buildTagSchemes(QObject *parentControl);
    void buildPsSource();
    void buildPsCycle();
    void buildTemperature();
    void buildNowPlaying();
    void buildRtCycle();
    void buildSwitches();
    void buildLoad();
    void buildSave();
    void reportChanges();
    void wireInterface();

    // Helpers of the build steps.
    TEventPoint enableControls(const std::vector<TWin *> &controls, int32_t enabled);
    TEventPoint switchOffIfOn(THICheckBox *box);
    THIini *settingsKey(const char *key, uint8_t valueType);
    TEventPoint fileReader(THIPathEdit *path, const TEventPoint &then);
    TEventPoint commandPath(const QByteArray &mask, int32_t keep, const TEventPoint &keepPoint, Event sent);
    TEventPoint labelledChange(THILabel *label, const char *format);
    TEventPoint periodLabel(THILabel *label, const char *expression);

    THIPanelRush *m_panel = nullptr;
    THICheckBox *m_dps = nullptr;
    THICheckBox *m_drt = nullptr;
    THICheckBox *m_fromFile = nullptr;
    THICheckBox *m_upperCase = nullptr;
    PathRow m_psPath{};
    PathRow m_rtPath{};
    PathRow m_temperaturePath{};
    PathRow m_nowPlayingPath{};
    THIRadioButton *m_scrollMode = nullptr;
    THIRadioButton *m_pageMode = nullptr;
    THIUpDown *m_scrollPeriod = nullptr;
    THIUpDown *m_pagePeriod = nullptr;
    ThiButtonRush *m_dpsButton = nullptr;
    ThiButtonRush *m_drtButton = nullptr;

    THIMultiElement *m_dpsScheduler = nullptr;
    THIMultiElement *m_drtScheduler = nullptr;
    THIMultiElement *m_flagTags = nullptr;
    THIMultiElement *m_ptyTags = nullptr;
    THIMultiElement *m_psTags = nullptr;
    THIMultiElement *m_rtTags = nullptr;
    THIMultiElement *m_psDay = nullptr;
    THIMultiElement *m_rtDay = nullptr;

    THITimer *m_psTimer = nullptr;
    THITimer *m_rtTimer = nullptr;
    THITimer *m_windowTimer = nullptr;
    TNowPlayingWindow *m_window = nullptr;
    // Working values.
    THIMemory *m_psSource = nullptr;
    THIMemory *m_temperature = nullptr;
    THIMemory *m_nowPlaying = nullptr;
    THIMemory *m_rtKeep = nullptr;
    THIGetIndexData *m_psSourceChoice = nullptr;
    THIGetIndexData *m_rtSourceChoice = nullptr;
    THIGetIndexData *m_temperatureChoice = nullptr;
    // Inputs made in the build steps, for the interface and the mode buttons.
    TEventPoint m_psSourceUpdate;
    TEventPoint m_rtSubstitution;
    TEventPoint m_applyScroll;
    TEventPoint m_applyPage;
    TEventPoint m_selectRtLength;
    TEventPoint m_load;
    TEventPoint m_save;
    // Make the command paths forget the last command sent.
    std::vector<TEventPoint> m_forgetSent;
};
