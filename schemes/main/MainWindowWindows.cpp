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
    made.nowSending = subScheme<Now>(window());
    // The two windows stay on screen while the main window is hidden: no parent widget.
    made.info = subScheme<Info>(nullptr);
    made.thermometer = subScheme<Thermometer>(nullptr);
    made.placer = subScheme<ThermometerPlacer>(nullptr);
    // Hidden at start: built when they start, once the main window has shown.
    made.info.element()->mode = 1;
    made.thermometer.element()->mode = 1;
    return made;
}

void MainWindow::wireInfoWindow(const Parts &parts, const TEventPoint &changed)
{
    const auto rds = parts.pages.rdsSettings;
    const auto info = parts.windows.info;
    const auto thermometer = parts.windows.thermometer;
    const auto nowSending = parts.windows.nowSending;
    const auto placer = parts.windows.placer;
    read(info, rds,
         {{Info::PiText, Rds::PiText},
          {Info::PtyText, Rds::PtyName},
          {Info::Tp, Rds::TpBox},
          {Info::Ta, Rds::TaBox},
          {Info::MusicSpeechState, Rds::MsBox},
          {Info::ClockTimeOn, Rds::TransmitCt}});
    info.reads(Info::ThermometerStick) = thermometer.data(Thermometer::Stick);

    info.on(Info::ShowChosen) = parts.pages.otherSettings.input(Other::ToggleShowInfoWindow);
    info.on(Info::TpState) = nowSending.input(Now::TpFlag);
    info.on(Info::TaState) = nowSending.input(Now::TaFlag);
    info.on(Info::MusicSpeech) = nowSending.input(Now::MsText);
    route(info, thermometer,
          {{Info::ShowThermometer, Thermometer::ShowWindow},
           {Info::Alpha, Thermometer::Alpha},
           {Info::OnTopOn, Thermometer::OnTopOn},
           {Info::OnTopOff, Thermometer::OnTopOff},
           {Info::OnTopState, Thermometer::OnTopState},
           {Info::ClosedWhileStuck, Thermometer::CloseWindow}});

    // The thermometer follows the information window only while it is stuck to it.
    const TEventPoint stuck =
        ifReadsOne(thermometer.data(Thermometer::Stick), placer.input(ThermometerPlacer::PlaceNow));
    // A move also restarts the batched save, which writes the open window's place.
    info.on(Info::Moved) = fanOut({stuck, changed});
    placer.reads(ThermometerPlacer::InfoHandle) = info.data(Info::WindowHandle);
    placer.reads(ThermometerPlacer::InfoWidth) = info.data(Info::WindowWidth);
    placer.reads(ThermometerPlacer::ThermometerHandle) = thermometer.data(Thermometer::WindowHandle);
}

void MainWindow::wireNowSending(const Parts &parts, const TEventPoint &rtTitle)
{
    const auto nowSending = parts.windows.nowSending;
    const auto info = parts.windows.info;
    const auto hintComposer = parts.helpers.hintComposer;
    nowSending.reads(Now::PtyName) = parts.pages.rdsSettings.data(Rds::PtyName);
    hintComposer.on(TrayHintComposer::PsRest) =
        fanOut({nowSending.input(Now::PsText), info.input(Info::DynamicPsText)});
    hintComposer.on(TrayHintComposer::RtRest) = nowSending.input(Now::RtText);
    // The RT shown goes to the information window, and to the title while the window is hidden.
    nowSending.on(Now::RtShown) = fanOut({info.input(Info::DynamicRtText), rtTitle});
    leaveFree(nowSending.on(Now::PsHanded), "nothing here follows the strip's PS steps");
    leaveFree(nowSending.on(Now::RtLineRest), "nothing here uses the RT line's rest");
}

void MainWindow::wireDynamicTexts(const Parts &parts)
{
    const Pages &pages = parts.pages;
    const auto texts = pages.dynamicTexts;
    const auto other = pages.otherSettings;
    // Control tags in the dynamic texts set the flags and the programme type of the RDS settings page.
    route(texts, pages.rdsSettings,
          {{Texts::Ta, Rds::SetTa},
           {Texts::Tp, Rds::SetTp},
           {Texts::MusicSpeech, Rds::SetMs},
           {Texts::Pty, Rds::SetPty}});
    read(texts, other,
         {{Texts::MondayName, Other::MondayName},
          {Texts::TuesdayName, Other::TuesdayName},
          {Texts::WednesdayName, Other::WednesdayName},
          {Texts::ThursdayName, Other::ThursdayName},
          {Texts::FridayName, Other::FridayName},
          {Texts::SaturdayName, Other::SaturdayName},
          {Texts::SundayName, Other::SundayName}});
    texts.reads(Texts::LineTerminator) = pages.selectDevice.data(ConnectionPanel::LineTerminator);
    texts.reads(Texts::TemperatureReport) = pages.selectDevice.data(ConnectionPanel::TemperatureText);
    leaveFree(texts.on(Texts::DynamicPsOn), "the main window follows DynamicPsState instead");
    leaveFree(texts.on(Texts::DynamicPsOff), "the main window follows DynamicPsState instead");
    leaveFree(texts.on(Texts::UnusedEvent), "an event number the page does not use");
}

void MainWindow::wireOtherSettings(const Parts &parts)
{
    const auto other = parts.pages.otherSettings;
    const auto thermometer = parts.windows.thermometer;
    other.on(Other::ShowInfoWindowState) = parts.windows.info.input(Info::ShowItemState);
    other.on(Other::ReadThermometer) = parts.pages.dynamicTexts.input(Texts::TemperatureSource);
    // The sensor texts that wireLink sent into the page from the connection panel, back as the page shows
    // them.
    other.on(Other::StreetSensorText) = thermometer.input(Thermometer::FirstSensorText);
    other.on(Other::HomeSensorText) = thermometer.input(Thermometer::SecondSensorText);
    leaveFree(other.on(Other::AutomationSettings),
              "no automation listener is built yet to read the settings");
}
