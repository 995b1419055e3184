// SPDX-License-Identifier: GPL-3.0-or-later
// The dynamic texts page: dynamic PS (rebuilt every 500 ms) and dynamic RT (every 1000 ms) from text
// files that other programs keep up to date, or from the weekly schedulers; the tags of the texts; the
// now-playing title, from its file or pushed in, scrolled or paged through the PS, and its fallback when it
// goes stale; the page's settings in "rds.ini"; what it is doing, for the status.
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
class TNowPlayingTitle;
class TNowPlayingWindow;
class THICheckBox;
class THIPathEdit;
class THIEdit;
class THIEditMulti;
class THIGetIndexData;
class THILabel;
class THIMemory;
class DayNameSelector;
class DpsSchedulerWindow;
class DrtSchedulerWindow;
class FlagTags;
class PtyTags;
class ValueTagsPs;
class ValueTagsRt;
class THIPanelRush;
class THIRadioButton;
class THITimer;
class THIUpDown;
class THIini;
class ThiButtonRush;
class TWin;

class DynamicTextsPage : public TSchemeContainer
{
    Q_GADGET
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
        // Not used: the inputs keep their numbers.
        UnusedInput = 8,
        SetBoth = 9,
        // The device index of the connection panel: 0 gives an RT of 64 characters, 1 of 32, 2 of 35.
        DeviceIndex = 10,
        SaveSettings = 11,
        // 0 the temperature file, 1 the encoder's temperature report.
        TemperatureSource = 12,
        // The encoder may have missed what was sent (its device was away): the next cycles send the
        // current PS and RT even when they have not changed.
        ResendTexts = 13,
        // A now-playing title pushed in from outside (Windows-1251 text, converted from UTF-8 as the files
        // are, shared/Codepage.h FromForeignText): trimmed, and the newer of it and the now-playing
        // file's text is the title.
        PushNowPlaying = 14,
        InputCount = 15
    };
    Q_ENUM(Input)
    enum Event : uint16_t {
        PsCommand = 0,
        RtCommand = 1,
        // 0 or 1 after every click or set of the box.
        DynamicPsState = 2,
        DynamicRtState = 3,
        DynamicPsOn = 4,
        DynamicPsOff = 5,
        // Not used: the events keep their numbers.
        UnusedEvent = 6,
        // The control tags of the PS: integers 0 or 1, and the PTY as text.
        Ta = 7,
        Tp = 8,
        MusicSpeech = 9,
        Pty = 10,
        // A setting that SaveSettings writes has changed: a path, a period, a box, a scheduler table.
        SettingsChanged = 11,
        EventCount = 12
    };
    Q_ENUM(Event)
    enum DataInput : uint16_t {
        // The weekday names, Monday to Sunday.
        MondayName = 0,
        TuesdayName = 1,
        WednesdayName = 2,
        ThursdayName = 3,
        FridayName = 4,
        SaturdayName = 5,
        SundayName = 6,
        LineTerminator = 7,
        // The encoder's temperature report.
        TemperatureReport = 8,
        DataInputCount = 9
    };
    Q_ENUM(DataInput)
    // What the page is doing, for the status of the command protocol.
    enum DataOutput : uint16_t {
        // 0 or 1: the "Enable DPS" and "Enable DRT" boxes.
        DpsOn = 0,
        DrtOn = 1,
        // The source of each text, as "From file" chooses it: "scheduler", or the file's path, in path
        // bytes (UTF-8, shared/PathText.h) like every path, not in the code page.
        DpsSource = 2,
        DrtSource = 3,
        // The now-playing title as received, its source ("file", "command" or "" before the first), the
        // local time it last changed (ISO, "" before the first) and 1 while the fallback is in force.
        NowPlayingTitle = 4,
        NowPlayingSource = 5,
        NowPlayingChanged = 6,
        FallbackInForce = 7,
        // 1 while a running dynamic text shows the now-playing title (schemes/dynamic/TitleShown.h).
        TitleShown = 8,
        DataOutputCount = 9
    };
    Q_ENUM(DataOutput)
    enum TemperatureChoice : int32_t { TemperatureFile = 0, EncoderReport = 1 };

    static constexpr int Left = 83, Top = 46, Width = 470, Height = 315;
    static constexpr int PsCycleInterval = 500;
    static constexpr int RtCycleInterval = 1000;
    static constexpr int WindowStartInterval = 1500;
    // The stale-title fallback: at most a day.
    static constexpr int MaxFallbackMinutes = 1440;
    static constexpr const char *Section = "Dynamic RT and PS";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    DynamicTextsPage(TMultiParent *element, QObject *parentControl);

    // Each build step hands over what the later ones need; the constructor shows the order.
    struct PathRow
    {
        THILabel *label;
        THIPathEdit *edit;
        ThiButtonRush *browse;
    };
    struct Controls
    {
        THIPanelRush *panel;
        THICheckBox *dps, *drt, *fromFile, *upperCase;
        PathRow psPath, rtPath, temperaturePath, nowPlayingPath;
        THIRadioButton *scrollMode, *pageMode;
        THIUpDown *scrollPeriod, *pagePeriod;
        ThiButtonRush *dpsButton, *drtButton;
        // The stale-title fallback: minutes (0 off) and text.
        THIUpDown *fallbackMinutes;
        THIEdit *fallbackText;
    };
    struct Schedulers
    {
        SubScheme<DpsSchedulerWindow> dps;
        SubScheme<DrtSchedulerWindow> drt;
    };
    struct TagSchemes
    {
        SubScheme<FlagTags> flags;
        SubScheme<PtyTags> pty;
        SubScheme<ValueTagsPs> ps;
        SubScheme<ValueTagsRt> rt;
        SubScheme<DayNameSelector> psDay, rtDay;
        // The value tags of the stale-title fallback text.
        SubScheme<ValueTagsRt> fallback;
    };
    // The PS source text, the choice between the PS file's text and the DPS scheduler's entry, and the
    // input that takes the chosen one.
    struct PsSource
    {
        THIMemory *text;
        THIMemory *fileText;
        THIGetIndexData *choice;
        TEventPoint update;
    };
    // The temperature text, its source choice, the temperature file's read and the input that takes it.
    struct Temperature
    {
        THIMemory *text;
        THIGetIndexData *choice;
        TEventPoint readFile;
        TEventPoint take;
    };
    // The now-playing text, the window over it with its timer, the display modes, the title's two
    // sources and the staleness check.
    struct NowPlaying
    {
        THIMemory *text;
        TNowPlayingWindow *window;
        THITimer *timer;
        TEventPoint applyScroll, applyPage;
        TNowPlayingTitle *title;
        TEventPoint readTitle, push, checkStale;
    };
    // A command's path: its input, and the input that makes it forget the last command sent.
    struct CommandPath
    {
        TEventPoint input;
        TEventPoint forgetSent;
    };
    // A cycle: its timer, its source choice (files or scheduler) with the source's name (the file's path
    // or "scheduler"), and its command path's reset.
    struct Cycle
    {
        THITimer *timer;
        THIGetIndexData *source;
        THIGetIndexData *sourceName;
        TEventPoint forgetSent;
    };
    struct RtCycle : Cycle
    {
        // Takes the device index: the RT length.
        TEventPoint selectLength;
    };
    // A key of the page's section in "rds.ini": where Load puts what it reads, what Save writes (with its
    // place in the order Save writes the keys, or NotSaved) and the control's output that reports a change.
    struct Setting
    {
        const char *key;
        uint8_t type;
        TEventPoint apply;
        TEventPoint value;
        int savePlace;
        TEventPoint *changed;
    };
    static constexpr int NotSaved = -1;
    struct LoadAndSave
    {
        TEventPoint load, save;
    };

    Controls buildControls(QWidget *parent);
    PathRow buildPathRow(QWidget *parent, int top, const char *caption, const char *name, const char *title);
    void buildModeControls(QWidget *parent, Controls &controls);
    void buildFallbackControls(QWidget *parent, Controls &controls);
    Schedulers buildSchedulers(QObject *parentControl, const Controls &controls);
    TagSchemes buildTagSchemes(QObject *parentControl);
    PsSource buildPsSource(const Schedulers &schedulers, const TagSchemes &tags);
    Temperature buildTemperature(const Controls &controls);
    NowPlaying buildNowPlaying(const Controls &controls, const TagSchemes &tags,
                               const Temperature &temperature);
    Cycle buildPsCycle(const Controls &controls, const PsSource &source, const TagSchemes &tags,
                       const Temperature &temperature, const NowPlaying &nowPlaying);
    RtCycle buildRtCycle(const Controls &controls, const Schedulers &schedulers, const TagSchemes &tags,
                         const Temperature &temperature, const NowPlaying &nowPlaying);
    void buildSwitches(const Controls &controls, const Schedulers &schedulers, const Cycle &ps,
                       const RtCycle &rt, const NowPlaying &nowPlaying);
    LoadAndSave buildSettings(const Controls &controls, const Schedulers &schedulers,
                              const NowPlaying &nowPlaying);
    void wireInterface(const Controls &controls, const Temperature &temperature, const NowPlaying &nowPlaying,
                       const Cycle &ps, const RtCycle &rt, const TEventPoint &load, const TEventPoint &save);
    void answerStatus(const Controls &controls, const NowPlaying &nowPlaying, const Cycle &ps,
                      const RtCycle &rt);

    // Helpers of the build steps.
    TEventPoint enableControls(const std::vector<TWin *> &controls, int32_t enabled);
    TEventPoint switchOffIfOn(THICheckBox *box);
    THIini *settingsKey(const char *key, uint8_t valueType);
    std::vector<Setting> settings(const Controls &controls, const TEventPoint &applyMode);
    TEventPoint displayModeSetting(const Controls &controls, const NowPlaying &nowPlaying);
    TEventPoint fileReader(THIPathEdit *path, const TEventPoint &then);
    THIGetIndexData *sourceName(THIPathEdit *path);
    CommandPath commandPath(const QByteArray &mask, int32_t keep, const TEventPoint &keepPoint, Event sent);
    TEventPoint labelledChange(THILabel *label, const char *format);
    TEventPoint periodLabel(THILabel *label, const char *expression);
};
