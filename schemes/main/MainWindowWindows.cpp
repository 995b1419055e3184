// SPDX-License-Identifier: GPL-3.0-or-later
// The information and thermometer windows, the now-sending strip, and the page points between them.
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiTimer.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/NowSendingPanel.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/windows/ThermometerPlacer.h"
#include "schemes/windows/ThermometerWindow.h"

#include <QWidget>

namespace {
using Info = InfoWindow;
using Thermometer = ThermometerWindow;
using Now = NowSendingPanel;
using Rds = RdsSettingsPage;
using Texts = DynamicTextsPage;
using Other = OtherSettingsPage;
} // namespace

MainWindow::Windows MainWindow::buildWindows()
{
    Windows made;
    made.nowSending = subScheme(Now::EventCount, Now::DataInputCount, window(), &Now::create);
    // The two windows stay on screen while the main window is hidden: no parent widget.
    made.info = subScheme(Info::EventCount, Info::DataInputCount, nullptr, &Info::create);
    made.thermometer = subScheme(Thermometer::EventCount, 0, nullptr, &Thermometer::create);
    made.placer = subScheme(ThermometerPlacer::EventCount, ThermometerPlacer::DataInputCount, nullptr,
                            &ThermometerPlacer::create);
    // Hidden at start: built when they start, once the main window has shown.
    made.info->mode = 1;
    made.thermometer->mode = 1;
    return made;
}

void MainWindow::wireInfoWindow(const Parts &parts, const TEventPoint &changed)
{
    THIMultiElement *rds = parts.pages[RdsSettings];
    THIMultiElement *info = parts.windows.info;
    THIMultiElement *thermometer = parts.windows.thermometer;
    THIMultiElement *nowSending = parts.windows.nowSending;
    THIMultiElement *placer = parts.windows.placer;
    read(info, rds,
         {{Info::PiText, Rds::PiText},
          {Info::PtyText, Rds::PtyName},
          {Info::Tp, Rds::TpBox},
          {Info::Ta, Rds::TaBox},
          {Info::MusicSpeechState, Rds::MsBox},
          {Info::ClockTimeOn, Rds::TransmitCt}});
    info->dtData[Info::ThermometerStick] = SchemeData(thermometer, Thermometer::Stick);

    info->onEvent[Info::ShowChosen] = SchemeInput(parts.pages[OtherSettings], Other::ToggleShowInfoWindow);
    info->onEvent[Info::TpState] = SchemeInput(nowSending, Now::TpFlag);
    info->onEvent[Info::TaState] = SchemeInput(nowSending, Now::TaFlag);
    info->onEvent[Info::MusicSpeech] = SchemeInput(nowSending, Now::MsText);
    route(info, thermometer,
          {{Info::ShowThermometer, Thermometer::ShowWindow},
           {Info::Alpha, Thermometer::Alpha},
           {Info::OnTopOn, Thermometer::OnTopOn},
           {Info::OnTopOff, Thermometer::OnTopOff},
           {Info::OnTopState, Thermometer::OnTopState},
           {Info::ClosedWhileStuck, Thermometer::CloseWindow}});

    // The thermometer follows the information window only while it is stuck to it.
    const TEventPoint stuck = ifReadsOne(SchemeData(thermometer, Thermometer::Stick),
                                         SchemeInput(placer, ThermometerPlacer::PlaceNow));
    // A move also restarts the batched save, which writes the open window's place.
    info->onEvent[Info::Moved] = fanOut({stuck, changed});
    placer->dtData[ThermometerPlacer::InfoHandle] = SchemeData(info, Info::WindowHandle);
    placer->dtData[ThermometerPlacer::InfoWidth] = SchemeData(info, Info::WindowWidth);
    placer->dtData[ThermometerPlacer::ThermometerHandle] = SchemeData(thermometer, Thermometer::WindowHandle);
}

void MainWindow::wireNowSending(const Parts &parts, const TEventPoint &rtTitle)
{
    THIMultiElement *nowSending = parts.windows.nowSending;
    THIMultiElement *info = parts.windows.info;
    THIMultiElement *hintComposer = parts.helpers.hintComposer;
    nowSending->dtData[Now::PtyName] = SchemeData(parts.pages[RdsSettings], Rds::PtyName);
    hintComposer->onEvent[TrayHintComposer::PsRest] =
        fanOut({SchemeInput(nowSending, Now::PsText), SchemeInput(info, Info::DynamicPsText)});
    hintComposer->onEvent[TrayHintComposer::RtRest] = SchemeInput(nowSending, Now::RtText);
    // The RT shown goes to the information window, and to the title while the window is hidden.
    nowSending->onEvent[Now::RtShown] = fanOut({SchemeInput(info, Info::DynamicRtText), rtTitle});
    leaveFree(nowSending->onEvent[Now::PsHanded], "nothing here follows the strip's PS steps");
    leaveFree(nowSending->onEvent[Now::RtLineRest], "nothing here uses the RT line's rest");
}

void MainWindow::wireDynamicTexts(const Parts &parts)
{
    const Pages &pages = parts.pages;
    THIMultiElement *texts = pages[DynamicTexts];
    THIMultiElement *other = pages[OtherSettings];
    // Control tags in the dynamic texts set the flags and the programme type of the RDS settings page.
    route(texts, pages[RdsSettings],
          {{Texts::Ta, Rds::SetTa},
           {Texts::Tp, Rds::SetTp},
           {Texts::MusicSpeech, Rds::SetMs},
           {Texts::Pty, Rds::SetPty}});
    for (uint16_t day = 0; day < 7; ++day)
        texts->dtData[Texts::MondayName + day] = SchemeData(other, Other::MondayName + day);
    texts->dtData[Texts::LineTerminator] = SchemeData(pages[SelectDevice], ConnectionPanel::LineTerminator);
    texts->dtData[Texts::TemperatureReport] =
        SchemeData(pages[SelectDevice], ConnectionPanel::TemperatureText);
    leaveFree(texts->onEvent[Texts::DynamicPsOn], "the main window follows DynamicPsState instead");
    leaveFree(texts->onEvent[Texts::DynamicPsOff], "the main window follows DynamicPsState instead");
    leaveFree(texts->onEvent[Texts::DynamicPsOff + 1], "an event number the page does not use");
}

void MainWindow::wireOtherSettings(const Parts &parts)
{
    THIMultiElement *other = parts.pages[OtherSettings];
    THIMultiElement *thermometer = parts.windows.thermometer;
    other->onEvent[Other::ShowInfoWindowState] = SchemeInput(parts.windows.info, Info::ShowItemState);
    other->onEvent[Other::ReadThermometer] = SchemeInput(parts.pages[DynamicTexts], Texts::TemperatureSource);
    // The sensor texts that wireLink sent into the page from the connection panel, back as the page shows
    // them.
    other->onEvent[Other::StreetSensorText] = SchemeInput(thermometer, Thermometer::FirstSensorText);
    other->onEvent[Other::HomeSensorText] = SchemeInput(thermometer, Thermometer::SecondSensorText);
}
