// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/DynamicTextsPage.h"

#include "controls/hiButtonRush.h"
#include "controls/hiCheckBox.h"
#include "controls/hiEdit.h"
#include "controls/hiLabel.h"
#include "controls/hiOpenDialog.h"
#include "controls/hiPanelRush.h"
#include "controls/hiPathEdit.h"
#include "controls/hiRadioButton.h"
#include "controls/hiUpDown.h"
#include "elements/hiDoData.h"
#include "elements/hiGetIndexData.h"
#include "elements/hiIf_else.h"
#include "elements/hiTimer.h"
#include "runtime/hiEditMulti.h"
#include "schemes/dynamic/NowPlayingTitle.h"
#include "schemes/dynamic/TitleShown.h"
#include "schemes/scheduler/DpsSchedulerWindow.h"
#include "schemes/scheduler/DrtSchedulerWindow.h"

#include <QWidget>

namespace {

const char *const FileFilter = "txt|*.txt*";
constexpr int RowLeft = 10, RowWidth = 400, BrowseLeft = 415, BrowseWidth = 45, FirstRowTop = 34,
              RowStep = 44;

} // namespace

DynamicTextsPage::DynamicTextsPage(TMultiParent *element, QObject *parentControl)
{
    makeInterface(element, InputCount, DataOutputCount);
    const Controls controls = buildControls(qobject_cast<QWidget *>(parentControl));
    const Schedulers schedulers = buildSchedulers(parentControl, controls);
    const TagSchemes tags = buildTagSchemes(parentControl);
    const PsSource psSource = buildPsSource(schedulers, tags);
    const Temperature temperature = buildTemperature(controls);
    const NowPlaying nowPlaying = buildNowPlaying(controls, tags, temperature);
    const Cycle ps = buildPsCycle(controls, psSource, tags, temperature, nowPlaying);
    const RtCycle rt = buildRtCycle(controls, schedulers, tags, temperature, nowPlaying);
    buildSwitches(controls, schedulers, ps, rt, nowPlaying);
    const LoadAndSave settings = buildSettings(controls, schedulers, nowPlaying);
    wireInterface(controls, temperature, nowPlaying, ps, rt, settings.load, settings.save);
    answerStatus(controls, nowPlaying, ps, rt);
    leaveFree(iface()->inputs[UnusedInput], "an input number the page does not use");
    createSubSchemes();
}

THIEditMulti *DynamicTextsPage::create(TMultiParent *element, QObject *parentControl)
{
    return (new DynamicTextsPage(element, parentControl))->interfaceElement();
}

DynamicTextsPage::Controls DynamicTextsPage::buildControls(QWidget *parent)
{
    Controls c{};
    c.panel = make<THIPanelRush>(parent, Left, Top, Width, Height);
    c.panel->setName("DynamicTextsPage");
    QWidget *w = c.panel->widget();
    c.dps = make<THICheckBox>(w, 10, 8, 100, 20, "Enable DPS");
    c.drt = make<THICheckBox>(w, 120, 8, 100, 20, "Enable DRT");
    c.fromFile = make<THICheckBox>(w, 230, 8, 100, 20, "From file");
    c.psPath = buildPathRow(w, FirstRowTop, "Dynamic PS text file path:", "Dynamic PS",
                            "Select Dynamic PS text file");
    c.rtPath = buildPathRow(w, FirstRowTop + RowStep, "Dynamic RT text file path:", "Dynamic RT",
                            "Select Dynamic RT text file");
    c.temperaturePath =
        buildPathRow(w, FirstRowTop + 2 * RowStep, "Temperature text file path:", "Temperature",
                     "Select Temperature text file");
    c.nowPlayingPath =
        buildPathRow(w, FirstRowTop + 3 * RowStep, "'Now playing' text file path:", "Now playing",
                     "Select Now Playing text file");
    c.upperCase = make<THICheckBox>(w, 10, 212, 100, 20, "Abc -> ABC");
    buildFallbackControls(w, c);
    buildModeControls(w, c);
    c.dpsButton = make<ThiButtonRush>(w, 250, 240, 100, 30, "DPS Scheduler");
    c.drtButton = make<ThiButtonRush>(w, 360, 240, 100, 30, "DRT Scheduler");
    // The windows themselves go by the captions' names.
    c.dpsButton->setName("DPS Scheduler button");
    c.drtButton->setName("DRT Scheduler button");
    return c;
}
// A label over a path edit with its "..." button, which opens a file dialog for the edit.
DynamicTextsPage::PathRow DynamicTextsPage::buildPathRow(QWidget *parent, int top, const char *caption,
                                                         const char *name, const char *title)
{
    PathRow row;
    row.label = make<THILabel>(parent, RowLeft, top, RowWidth, 16, caption);
    row.label->setName(QByteArray(name) + " label");
    row.edit = make<THIPathEdit>(parent, RowLeft, top + 16, RowWidth, 21);
    row.edit->setName(QByteArray(name) + " path");
    row.browse = make<ThiButtonRush>(parent, BrowseLeft, top + 16, BrowseWidth, 21, "...");
    row.browse->setName(QByteArray(name) + " browse");
    auto *dialog = make<THIOpenDialog>();
    dialog->Title = title;
    dialog->Filter = FileFilter;
    dialog->dtFileName = Point<&TWin::getText>(row.edit);
    dialog->onExecute = Point<&THIPathEdit::doPath>(row.edit);
    row.browse->onClick = Point<&THIOpenDialog::doExecute>(dialog);
    return row;
}

void DynamicTextsPage::buildModeControls(QWidget *w, Controls &c)
{
    c.scrollMode = make<THIRadioButton>(w, 10, 240, 100, 20, "Scrolling PS");
    c.scrollMode->setChecked(true);
    c.pageMode = make<THIRadioButton>(w, 10, 266, 100, 20, "Page PS");
    c.scrollPeriod = make<THIUpDown>(w, 115, 240, 45, 21);
    c.scrollPeriod->setName("Scroll period");
    c.scrollPeriod->setRange(10, 20);
    c.scrollPeriod->setPosition(10);
    c.scrollPeriod->setHint("Change period of Scrolling PS");
    c.pagePeriod = make<THIUpDown>(w, 115, 266, 45, 21);
    c.pagePeriod->setName("Page period");
    c.pagePeriod->setRange(4, 20);
    c.pagePeriod->setPosition(10);
    c.pagePeriod->setHint("Change period of Page PS");
    auto *scrollLabel = make<THILabel>(w, 165, 240, 60, 21, "1 s");
    scrollLabel->setName("Scroll period label");
    auto *pageLabel = make<THILabel>(w, 165, 266, 60, 21, "5 s");
    pageLabel->setName("Page period label");
    // The labels show the period in seconds: position x 100 ms and position x 500 ms.
    c.scrollPeriod->onPosition = periodLabel(scrollLabel, "%1/10");
    c.pagePeriod->onPosition = periodLabel(pageLabel, "%1/2");
}

// The stale-title fallback, beside "Abc -> ABC" under the now-playing file's row: "Fallback after [n]
// min: [text]".
void DynamicTextsPage::buildFallbackControls(QWidget *w, Controls &c)
{
    auto *after = make<THILabel>(w, 118, 214, 84, 16, "Fallback after");
    after->setName("Fallback label");
    c.fallbackMinutes = make<THIUpDown>(w, 204, 212, 50, 21);
    c.fallbackMinutes->setName("Fallback minutes");
    c.fallbackMinutes->setRange(0, MaxFallbackMinutes);
    c.fallbackMinutes->setPosition(0);
    c.fallbackMinutes->setHint("Minutes without a new now-playing title before the fallback text takes "
                               "its place (0: never)");
    auto *minutes = make<THILabel>(w, 257, 214, 28, 16, "min:");
    minutes->setName("Fallback minutes label");
    c.fallbackText = make<THIEdit>(w, 286, 212, 174, 21);
    c.fallbackText->setName("Fallback text");
    c.fallbackText->setHint("Given by %NPFile% while the title is stale; other tags allowed");
}

DynamicTextsPage::Schedulers DynamicTextsPage::buildSchedulers(QObject *parentControl,
                                                               const Controls &controls)
{
    const Schedulers s{subScheme<DpsSchedulerWindow>(parentControl),
                       subScheme<DrtSchedulerWindow>(parentControl)};
    // The DRT window follows the DPS window's weekday, and both turn to the new day's page.
    s.dps.on(DpsSchedulerWindow::Weekday) = s.drt.input(DrtSchedulerWindow::SetWeekday);
    for (size_t day = 0; day < 7; ++day)
        s.dps.on(DpsSchedulerWindow::DaysBegun[day]) = fanOut(
            {s.dps.input(DpsSchedulerWindow::DayPages[day]), s.drt.input(DrtSchedulerWindow::DayPages[day])});
    controls.dpsButton->onClick = s.dps.input(SchedulerWindow::Show);
    controls.drtButton->onClick = s.drt.input(SchedulerWindow::Show);
    return s;
}

void DynamicTextsPage::buildSwitches(const Controls &c, const Schedulers &schedulers, const Cycle &ps,
                                     const RtCycle &rt, const NowPlaying &nowPlaying)
{
    // Dynamic PS: the two timers, the on and off events, the mode controls and the DPS scheduler; then the
    // state; then the paths, which can be changed only while it is off.
    const std::vector<TWin *> modeControls{c.scrollMode, c.pageMode, c.scrollPeriod, c.pagePeriod};
    const std::vector<TWin *> psPaths{c.psPath.edit,          c.psPath.browse,
                                      c.temperaturePath.edit, c.temperaturePath.browse,
                                      c.nowPlayingPath.edit,  c.nowPlayingPath.browse};
    const TEventPoint psOn = fanOut(
        {Point<&THITimer::doStart>(ps.timer), Point<&THITimer::doStart>(nowPlaying.timer), event(DynamicPsOn),
         enableControls(modeControls, 0), schedulers.dps.input(SchedulerWindow::Start)});
    const TEventPoint psOff = fanOut(
        {Point<&THITimer::doStop>(ps.timer), Point<&THITimer::doStop>(nowPlaying.timer), event(DynamicPsOff),
         enableControls(modeControls, 1), schedulers.dps.input(SchedulerWindow::Stop)});
    c.dps->onCheck = fanOut({ifOne(psOn, psOff), event(DynamicPsState),
                             ifOne(enableControls(psPaths, 0), enableControls(psPaths, 1))});

    const std::vector<TWin *> rtPaths{c.rtPath.edit, c.rtPath.browse};
    const TEventPoint rtOn =
        fanOut({Point<&THITimer::doStart>(rt.timer), schedulers.drt.input(SchedulerWindow::Start)});
    const TEventPoint rtOff =
        fanOut({Point<&THITimer::doStop>(rt.timer), schedulers.drt.input(SchedulerWindow::Stop)});
    c.drt->onCheck = fanOut({ifOne(rtOn, rtOff), event(DynamicRtState),
                             ifOne(enableControls(rtPaths, 0), enableControls(rtPaths, 1))});

    // The source of both texts: the files, or the schedulers' entries.
    std::vector<TEventPoint> choices;
    for (const Cycle *cycle : {static_cast<const Cycle *>(&ps), static_cast<const Cycle *>(&rt)})
        for (THIGetIndexData *choice : {cycle->source, cycle->sourceName})
            choices.push_back(Point<&THIGetIndexData::doSelect>(choice));
    c.fromFile->onCheck = fanOut(choices);
}

void DynamicTextsPage::wireInterface(const Controls &c, const Temperature &temperature,
                                     const NowPlaying &nowPlaying, const Cycle &ps, const RtCycle &rt,
                                     const TEventPoint &load, const TEventPoint &save)
{
    iface()->inputs[ShowPage] = Point<&TWin::doBringToFront>(c.panel);
    iface()->inputs[LoadSettings] = load;
    iface()->inputs[EnableSwitches] =
        fanOut({Point<&TWin::doEnabled>(c.dps), Point<&TWin::doEnabled>(c.drt)});
    iface()->inputs[SetDynamicPs] = Point<&TCheckControl::doCheck>(c.dps);
    iface()->inputs[SetDynamicRt] = Point<&TCheckControl::doCheck>(c.drt);
    iface()->inputs[SwitchOff] = fanOut({switchOffIfOn(c.dps), switchOffIfOn(c.drt)});
    iface()->inputs[ToggleDynamicPs] = Point<&TCheckControl::doToggle>(c.dps);
    iface()->inputs[ToggleDynamicRt] = Point<&TCheckControl::doToggle>(c.drt);
    iface()->inputs[SetBoth] =
        fanOut({Point<&TCheckControl::doCheck>(c.dps), Point<&TCheckControl::doCheck>(c.drt)});
    iface()->inputs[DeviceIndex] = rt.selectLength;
    iface()->inputs[SaveSettings] = save;
    iface()->inputs[TemperatureSource] = Point<&THIGetIndexData::doSelect>(temperature.choice);
    iface()->inputs[ResendTexts] = fanOut({ps.forgetSent, rt.forgetSent});
    iface()->inputs[PushNowPlaying] = nowPlaying.push;
}

void DynamicTextsPage::answerStatus(const Controls &c, const NowPlaying &nowPlaying, const Cycle &ps,
                                    const RtCycle &rt)
{
    std::vector<TEventPoint> &answers = iface()->dataPoints;
    answers[DpsOn] = Point<&TCheckControl::getChecked>(c.dps);
    answers[DrtOn] = Point<&TCheckControl::getChecked>(c.drt);
    answers[DpsSource] = Point<&THIGetIndexData::getData>(ps.sourceName);
    answers[DrtSource] = Point<&THIGetIndexData::getData>(rt.sourceName);
    answers[NowPlayingTitle] = Point<&TNowPlayingTitle::getTitle>(nowPlaying.title);
    answers[NowPlayingSource] = Point<&TNowPlayingTitle::getSource>(nowPlaying.title);
    answers[NowPlayingChanged] = Point<&TNowPlayingTitle::getChanged>(nowPlaying.title);
    answers[FallbackInForce] = Point<&TNowPlayingTitle::getFallback>(nowPlaying.title);
    auto *shown = make<TTitleShown>();
    shown->dtPsOn = answers[DpsOn];
    shown->dtPsText = Point<&THIGetIndexData::getData>(ps.source);
    shown->dtRtOn = answers[DrtOn];
    shown->dtRtText = Point<&THIGetIndexData::getData>(rt.source);
    answers[TitleShown] = Point<&TTitleShown::getShown>(shown);
}

TEventPoint DynamicTextsPage::enableControls(const std::vector<TWin *> &controls, int32_t enabled)
{
    std::vector<TEventPoint> inputs;
    for (TWin *control : controls)
        inputs.push_back(Point<&TWin::doEnabled>(control));
    return withValue(enabled, fanOut(inputs));
}

TEventPoint DynamicTextsPage::switchOffIfOn(THICheckBox *box)
{
    return ifReadsOne(Point<&TCheckControl::getChecked>(box),
                      withValue(0, Point<&TCheckControl::doCheck>(box)));
}
