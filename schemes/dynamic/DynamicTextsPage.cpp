// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/dynamic/DynamicTextsPage.h"

#include "controls/hiButtonRush.h"
#include "controls/hiCheckBox.h"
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
    makeInterface(element, InputCount, 0);
    buildControls(qobject_cast<QWidget *>(parentControl));
    buildSchedulers(parentControl);
    buildTagSchemes(parentControl);
    buildPsSource();
    buildTemperature();
    buildNowPlaying();
    buildPsCycle();
    buildRtCycle();
    buildSwitches();
    buildLoad();
    buildSave();
    reportChanges();
    wireInterface();
    leaveFree(iface()->inputs[ToggleDynamicRt + 1], "an input number the page does not use");
    createSubSchemes();
}

THIEditMulti *DynamicTextsPage::create(TMultiParent *element, QObject *parentControl)
{
    return (new DynamicTextsPage(element, parentControl))->interfaceElement();
}

void DynamicTextsPage::buildControls(QWidget *parent)
{
    m_panel = make<THIPanelRush>(parent, Left, Top, Width, Height);
    m_panel->setName("DynamicTextsPage");
    QWidget *w = m_panel->widget();
    m_dps = make<THICheckBox>(w, 10, 8, 100, 20, "Enable DPS");
    m_drt = make<THICheckBox>(w, 120, 8, 100, 20, "Enable DRT");
    m_fromFile = make<THICheckBox>(w, 230, 8, 100, 20, "From file");
    m_psPath = buildPathRow(w, FirstRowTop, "Dynamic PS text file path:", "Dynamic PS",
                            "Select Dynamic PS text file");
    m_rtPath = buildPathRow(w, FirstRowTop + RowStep, "Dynamic RT text file path:", "Dynamic RT",
                            "Select Dynamic RT text file");
    m_temperaturePath =
        buildPathRow(w, FirstRowTop + 2 * RowStep, "Temperature text file path:", "Temperature",
                     "Select Temperature text file");
    m_nowPlayingPath =
        buildPathRow(w, FirstRowTop + 3 * RowStep, "'Now playing' text file path:", "Now playing",
                     "Select Now Playing text file");
    m_upperCase = make<THICheckBox>(w, 10, 212, 100, 20, "Abc -> ABC");
    buildModeControls(w);
    m_dpsButton = make<ThiButtonRush>(w, 250, 240, 100, 30, "DPS Scheduler");
    m_drtButton = make<ThiButtonRush>(w, 360, 240, 100, 30, "DRT Scheduler");
    // The windows themselves go by the captions' names.
    m_dpsButton->setName("DPS Scheduler button");
    m_drtButton->setName("DRT Scheduler button");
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

void DynamicTextsPage::buildModeControls(QWidget *w)
{
    m_scrollMode = make<THIRadioButton>(w, 10, 240, 100, 20, "Scrolling PS");
    m_scrollMode->setChecked(true);
    m_pageMode = make<THIRadioButton>(w, 10, 266, 100, 20, "Page PS");
    m_scrollPeriod = make<THIUpDown>(w, 115, 240, 45, 21);
    m_scrollPeriod->setName("Scroll period");
    m_scrollPeriod->setRange(10, 20);
    m_scrollPeriod->setPosition(10);
    m_scrollPeriod->setHint("Change period of Scrolling PS");
    m_pagePeriod = make<THIUpDown>(w, 115, 266, 45, 21);
    m_pagePeriod->setName("Page period");
    m_pagePeriod->setRange(4, 20);
    m_pagePeriod->setPosition(10);
    m_pagePeriod->setHint("Change period of Page PS");
    auto *scrollLabel = make<THILabel>(w, 165, 240, 60, 21, "1 s");
    scrollLabel->setName("Scroll period label");
    auto *pageLabel = make<THILabel>(w, 165, 266, 60, 21, "5 s");
    pageLabel->setName("Page period label");
    // The labels show the period in seconds: position x 100 ms and position x 500 ms.
    m_scrollPeriod->onPosition = periodLabel(scrollLabel, "%1/10");
    m_pagePeriod->onPosition = periodLabel(pageLabel, "%1/2");
}

void DynamicTextsPage::buildSchedulers(QObject *parentControl)
{
    m_dpsScheduler = subScheme(DpsSchedulerWindow::EventCount, 0, parentControl, &DpsSchedulerWindow::create);
    m_drtScheduler = subScheme(DrtSchedulerWindow::EventCount, 0, parentControl, &DrtSchedulerWindow::create);
    // The DRT window follows the DPS window's weekday, and both turn to the new day's page.
    m_dpsScheduler->onEvent[DpsSchedulerWindow::Weekday] =
        SchemeInput(m_drtScheduler, DrtSchedulerWindow::SetWeekday);
    for (uint16_t day = 0; day < 7; ++day)
        m_dpsScheduler->onEvent[DpsSchedulerWindow::FirstDay + day] =
            fanOut({SchemeInput(m_dpsScheduler, uint16_t(DpsSchedulerWindow::FirstPage + day)),
                    SchemeInput(m_drtScheduler, uint16_t(DrtSchedulerWindow::FirstPage + day))});
    m_dpsButton->onClick = SchemeInput(m_dpsScheduler, SchedulerWindow::Show);
    m_drtButton->onClick = SchemeInput(m_drtScheduler, SchedulerWindow::Show);
}

void DynamicTextsPage::buildSwitches()
{
    // Dynamic PS: the two timers, the on and off events, the mode controls and the DPS scheduler; then the
    // state; then the paths, which can be changed only while it is off.
    const std::vector<TWin *> modeControls{m_scrollMode, m_pageMode, m_scrollPeriod, m_pagePeriod};
    const std::vector<TWin *> psPaths{m_psPath.edit,          m_psPath.browse,
                                      m_temperaturePath.edit, m_temperaturePath.browse,
                                      m_nowPlayingPath.edit,  m_nowPlayingPath.browse};
    const TEventPoint psOn = fanOut(
        {Point<&THITimer::doStart>(m_psTimer), Point<&THITimer::doStart>(m_windowTimer), event(DynamicPsOn),
         enableControls(modeControls, 0), SchemeInput(m_dpsScheduler, SchedulerWindow::Start)});
    const TEventPoint psOff = fanOut(
        {Point<&THITimer::doStop>(m_psTimer), Point<&THITimer::doStop>(m_windowTimer), event(DynamicPsOff),
         enableControls(modeControls, 1), SchemeInput(m_dpsScheduler, SchedulerWindow::Stop)});
    m_dps->onCheck = fanOut({ifOne(psOn, psOff), event(DynamicPsState),
                             ifOne(enableControls(psPaths, 0), enableControls(psPaths, 1))});

    const std::vector<TWin *> rtPaths{m_rtPath.edit, m_rtPath.browse};
    const TEventPoint rtOn =
        fanOut({Point<&THITimer::doStart>(m_rtTimer), SchemeInput(m_drtScheduler, SchedulerWindow::Start)});
    const TEventPoint rtOff =
        fanOut({Point<&THITimer::doStop>(m_rtTimer), SchemeInput(m_drtScheduler, SchedulerWindow::Stop)});
    m_drt->onCheck = fanOut({ifOne(rtOn, rtOff), event(DynamicRtState),
                             ifOne(enableControls(rtPaths, 0), enableControls(rtPaths, 1))});

    // The source of both texts: the files, or the schedulers' entries.
    m_fromFile->onCheck = fanOut({Point<&THIGetIndexData::doSelect>(m_psSourceChoice),
                                  Point<&THIGetIndexData::doSelect>(m_rtSourceChoice)});
}

void DynamicTextsPage::wireInterface()
{
    iface()->inputs[ShowPage] = Point<&TWin::doBringToFront>(m_panel);
    iface()->inputs[LoadSettings] = m_load;
    iface()->inputs[EnableSwitches] =
        fanOut({Point<&TWin::doEnabled>(m_dps), Point<&TWin::doEnabled>(m_drt)});
    iface()->inputs[SetDynamicPs] = Point<&TCheckControl::doCheck>(m_dps);
    iface()->inputs[SetDynamicRt] = Point<&TCheckControl::doCheck>(m_drt);
    iface()->inputs[SwitchOff] = fanOut({switchOffIfOn(m_dps), switchOffIfOn(m_drt)});
    iface()->inputs[ToggleDynamicPs] = Point<&TCheckControl::doToggle>(m_dps);
    iface()->inputs[ToggleDynamicRt] = Point<&TCheckControl::doToggle>(m_drt);
    iface()->inputs[SetBoth] =
        fanOut({Point<&TCheckControl::doCheck>(m_dps), Point<&TCheckControl::doCheck>(m_drt)});
    iface()->inputs[DeviceIndex] = m_selectRtLength;
    iface()->inputs[SaveSettings] = m_save;
    iface()->inputs[TemperatureSource] = Point<&THIGetIndexData::doSelect>(m_temperatureChoice);
    iface()->inputs[ResendTexts] = fanOut(m_forgetSent);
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
