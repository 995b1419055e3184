// SPDX-License-Identifier: GPL-3.0-or-later
// The information and thermometer windows, the now-sending strip, and the page points between them.
#include "elements/hiDoData.h"
#include "elements/hiIf_else.h"
#include "elements/hiTimer.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/NowSendingPanel.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/windows/ThermometerPlacer.h"
#include "schemes/windows/ThermometerWindow.h"
#include "schemes/main/TrayHintComposer.h"

#include <QWidget>

namespace {
using Info = InfoWindow;
using Thermometer = ThermometerWindow;
using Now = NowSendingPanel;
using Rds = RdsSettingsPage;
using Texts = DynamicTextsPage;
using Other = OtherSettingsPage;
} // namespace

void MainWindow::buildWindows()
{
    m_nowSending = subScheme(Now::EventCount, Now::DataInputCount, window(), &Now::create);
    // The two windows stay on screen while the main window is hidden: no parent widget.
    m_info = subScheme(Info::EventCount, Info::DataInputCount, nullptr, &Info::create);
    m_thermometer = subScheme(Thermometer::EventCount, 0, nullptr, &Thermometer::create);
    m_placer = subScheme(ThermometerPlacer::EventCount, ThermometerPlacer::DataInputCount, nullptr,
                         &ThermometerPlacer::create);
}

void MainWindow::wireWindows()
{
    wireInfoWindow();
    wireNowSending();
    wireDynamicTexts();
    wireOtherSettings();
    buildTaskbarTitle();
}

void MainWindow::wireInfoWindow()
{
    THIMultiElement *rds = page(RdsSettings);
    read(m_info, rds,
         {{Info::PiText, Rds::PiText},
          {Info::PtyText, Rds::PtyName},
          {Info::Tp, Rds::TpBox},
          {Info::Ta, Rds::TaBox},
          {Info::MusicSpeechState, Rds::MsBox},
          {Info::ClockTimeOn, Rds::TransmitCt}});
    m_info->dtData[Info::ThermometerStick] = SchemeData(m_thermometer, Thermometer::Stick);

    m_info->onEvent[Info::ShowChosen] = SchemeInput(page(OtherSettings), Other::ToggleShowInfoWindow);
    m_info->onEvent[Info::TpState] = SchemeInput(m_nowSending, Now::TpFlag);
    m_info->onEvent[Info::TaState] = SchemeInput(m_nowSending, Now::TaFlag);
    m_info->onEvent[Info::MusicSpeech] = SchemeInput(m_nowSending, Now::MsText);
    route(m_info, m_thermometer,
          {{Info::ShowThermometer, Thermometer::ShowWindow},
           {Info::Alpha, Thermometer::Alpha},
           {Info::OnTopOn, Thermometer::OnTopOn},
           {Info::OnTopOff, Thermometer::OnTopOff},
           {Info::OnTopState, Thermometer::OnTopState},
           {Info::ClosedWhileStuck, Thermometer::CloseWindow}});

    // The thermometer follows the information window only while it is stuck to it.
    const TEventPoint stuck = ifReadsOne(SchemeData(m_thermometer, Thermometer::Stick),
                                         SchemeInput(m_placer, ThermometerPlacer::PlaceNow));
    // A move also restarts the batched save, which writes the open window's place.
    m_info->onEvent[Info::Moved] = fanOut({stuck, m_changed});
    m_placer->dtData[ThermometerPlacer::InfoHandle] = SchemeData(m_info, Info::WindowHandle);
    m_placer->dtData[ThermometerPlacer::InfoWidth] = SchemeData(m_info, Info::WindowWidth);
    m_placer->dtData[ThermometerPlacer::ThermometerHandle] =
        SchemeData(m_thermometer, Thermometer::WindowHandle);
}

void MainWindow::wireNowSending()
{
    THIMultiElement *rds = page(RdsSettings);
    m_nowSending->dtData[Now::PtyName] = SchemeData(rds, Rds::PtyName);
    m_hintComposer->onEvent[TrayHintComposer::PsRest] =
        fanOut({SchemeInput(m_nowSending, Now::PsText), SchemeInput(m_info, Info::DynamicPsText)});
    m_hintComposer->onEvent[TrayHintComposer::RtRest] = SchemeInput(m_nowSending, Now::RtText);
    m_nowSending->onEvent[Now::RtShown] = SchemeInput(m_info, Info::DynamicRtText);
    leaveFree(m_nowSending->onEvent[Now::PsHanded], "nothing here follows the strip's PS steps");
    leaveFree(m_nowSending->onEvent[Now::RtLineRest], "nothing here uses the RT line's rest");
}

void MainWindow::wireDynamicTexts()
{
    THIMultiElement *texts = page(DynamicTexts);
    THIMultiElement *rds = page(RdsSettings);
    THIMultiElement *other = page(OtherSettings);
    // Control tags in the dynamic texts set the flags and the programme type of the RDS settings page.
    route(texts, rds,
          {{Texts::Ta, Rds::SetTa},
           {Texts::Tp, Rds::SetTp},
           {Texts::MusicSpeech, Rds::SetMs},
           {Texts::Pty, Rds::SetPty}});
    for (uint16_t day = 0; day < 7; ++day)
        texts->dtData[Texts::MondayName + day] = SchemeData(other, Other::MondayName + day);
    texts->dtData[Texts::LineTerminator] = SchemeData(page(SelectDevice), ConnectionPanel::LineTerminator);
    texts->dtData[Texts::TemperatureReport] =
        SchemeData(page(SelectDevice), ConnectionPanel::TemperatureText);
    leaveFree(texts->onEvent[Texts::DynamicPsOn], "the main window follows DynamicPsState instead");
    leaveFree(texts->onEvent[Texts::DynamicPsOff], "the main window follows DynamicPsState instead");
    leaveFree(texts->onEvent[Texts::DynamicPsOff + 1], "an event number the page does not use");
}

void MainWindow::wireOtherSettings()
{
    THIMultiElement *other = page(OtherSettings);
    other->onEvent[Other::ShowInfoWindowState] = SchemeInput(m_info, Info::ShowItemState);
    other->onEvent[Other::ReadThermometer] = SchemeInput(page(DynamicTexts), Texts::TemperatureSource);
    // The sensor texts that wireLink sent into the page from the connection panel, back as the page shows
    // them.
    other->onEvent[Other::StreetSensorText] = SchemeInput(m_thermometer, Thermometer::FirstSensorText);
    other->onEvent[Other::HomeSensorText] = SchemeInput(m_thermometer, Thermometer::SecondSensorText);
}
