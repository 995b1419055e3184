// SPDX-License-Identifier: GPL-3.0-or-later
// What the connection panel reports, and what the pages send, to whom.
#include "elements/hiIndexToChanel.h"
#include "elements/hiRegistry.h"
#include "platform/ProgramFolder.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/NowSendingPanel.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"

#include <QFile>
#include <QWidget>

namespace {
constexpr const char *RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char *RunValueName = "Quiven";
} // namespace

void MainWindow::wireLink()
{
    THIMultiElement *panel = page(SelectDevice);
    std::vector<TEventPoint> linkState = pageButtonEnablers(true);
    linkState.push_back(SchemeInput(page(DynamicTexts), DynamicTextsPage::EnableSwitches));
    linkState.push_back(SchemeInput(m_nowSending, NowSendingPanel::LinkState));
    panel->onEvent[ConnectionPanel::LinkStateChanged] = fanOut(linkState);
    panel->onEvent[ConnectionPanel::ControlsEnabled] = fanOut(pageButtonEnablers(false));
    panel->onEvent[ConnectionPanel::PortsAvailable] =
        SchemeInput(page(OtherSettings), OtherSettingsPage::RunStartActions);
    panel->onEvent[ConnectionPanel::ConnectStarted] =
        fanOut({SchemeInput(m_iconAnimator, TrayIconAnimator::ConnectStarted),
                SchemeInput(m_menuEnabler, TrayMenuEnabler::ConnectStarted),
                withValue(InfoWindow::LinkOpened, SchemeInput(m_info, InfoWindow::LinkState))});
    panel->onEvent[ConnectionPanel::DisconnectStarted] =
        fanOut({SchemeInput(m_iconAnimator, TrayIconAnimator::DisconnectStarted),
                SchemeInput(m_menuEnabler, TrayMenuEnabler::DisconnectStarted),
                SchemeInput(page(DynamicTexts), DynamicTextsPage::SwitchOff),
                withValue(InfoWindow::LinkClosed, SchemeInput(m_info, InfoWindow::LinkState))});
    panel->onEvent[ConnectionPanel::ConnectedFlagChanged] =
        SchemeInput(page(RdsSettings), RdsSettingsPage::LinkStateChanged);
    // The sensor texts go out through the other settings page, which shows them in its thermometer panel
    // and passes them on as shown; they come back as its StreetSensorText and HomeSensorText events, which
    // wireOtherSettings hands to the thermometer window.
    panel->onEvent[ConnectionPanel::FirstSensorText] =
        SchemeInput(page(OtherSettings), OtherSettingsPage::StreetSensor);
    panel->onEvent[ConnectionPanel::SecondSensorText] =
        SchemeInput(page(OtherSettings), OtherSettingsPage::HomeSensor);
    // What was sent while the device was away is lost: the flags (a tag may have switched TA meanwhile)
    // and the dynamic texts go out again.
    panel->onEvent[ConnectionPanel::DeviceBack] =
        fanOut({SchemeInput(page(RdsSettings), RdsSettingsPage::ResendFlags),
                SchemeInput(page(DynamicTexts), DynamicTextsPage::ResendTexts)});
    // A lost link shows wherever the operator looks: the strip, the tray tip and the information window.
    auto *infoState = make<THIIndexToChanel>(2);
    infoState->onEvent = {withValue(InfoWindow::LinkOpened, SchemeInput(m_info, InfoWindow::LinkState)),
                          withValue(InfoWindow::LinkLostState, SchemeInput(m_info, InfoWindow::LinkState))};
    panel->onEvent[ConnectionPanel::LinkLost] =
        fanOut({SchemeInput(m_nowSending, NowSendingPanel::LinkLost),
                SchemeInput(m_hintComposer, TrayHintComposer::LinkLost),
                Point<&THIIndexToChanel::doRoute>(infoState)});
}

void MainWindow::wireModel()
{
    using Rds = RdsSettingsPage;
    using Panel = ConnectionPanel;
    THIMultiElement *panel = page(SelectDevice);
    THIMultiElement *rds = page(RdsSettings);
    leaveFree(panel->onEvent[Panel::ModelFlag12], "a model flag no page shows");
    leaveFree(panel->onEvent[Panel::ModelFlag13], "a model flag no page shows");
    route(panel, rds,
          {{Panel::ModelTenPages, Rds::ShowPagesSevenToTen},
           {Panel::ModelScrollingPs, Rds::ShowScrollingPs},
           {Panel::ModelStaticPs, Rds::ShowStaticPs},
           {Panel::ModelBinaryClockTime, Rds::ClockTimeVariant},
           {Panel::ModelShortScrollingText, Rds::ShortScrollingText},
           {Panel::ModelAf, Rds::ShowAf}});
    panel->onEvent[Panel::ModelDeviceIndex] = fanOut(
        {SchemeInput(rds, Rds::DeviceIndex), SchemeInput(page(DynamicTexts), DynamicTextsPage::DeviceIndex),
         SchemeInput(m_nowSending, NowSendingPanel::DeviceIndex),
         SchemeInput(m_terminatorFlags, TerminatorFlags::DeviceIndex)});
    rds->dtData[Rds::LinkConnected] = SchemeData(panel, Panel::LinkConnected);
    rds->dtData[Rds::LineTerminator] = SchemeData(panel, Panel::LineTerminator);
}

void MainWindow::wirePageEvents()
{
    using Rds = RdsSettingsPage;
    using Texts = DynamicTextsPage;
    THIMultiElement *rds = page(RdsSettings);
    THIMultiElement *texts = page(DynamicTexts);
    // The page's own SettingsChanged restarts the autosave (buildAutosave); commands do not.
    rds->onEvent[Rds::Command] = m_send;
    rds->onEvent[Rds::FlagChanged] = SchemeInput(m_info, InfoWindow::RefreshFlag);
    rds->onEvent[Rds::TpState] = SchemeInput(m_menuChecks, TrayMenuChecks::TpState);
    rds->onEvent[Rds::TaState] = SchemeInput(m_menuChecks, TrayMenuChecks::TaState);
    rds->onEvent[Rds::PiOrPtyChanged] = fanOut({SchemeInput(m_info, InfoWindow::RefreshPiPty),
                                                SchemeInput(m_nowSending, NowSendingPanel::RefreshPty)});
    rds->onEvent[Rds::ClockTick] = SchemeInput(m_info, InfoWindow::RefreshClock);
    rds->onEvent[Rds::PsTextSent] = SchemeInput(m_nowSending, NowSendingPanel::PsTextAlt);
    // A scrolling or paged PS sent: the strip's PS moves as the encoder's does. The kind (0 scrolling, 1
    // paged) is where the ticker starts again, the DS mode (1 scrolling, 8 paged) its step: one character
    // at a time from the start, or one 8-character page at a time from the first page. StaticDataSent
    // (always 0) stays unwired: it fires for "Send RT" and the memory buttons as well, and as a step or a
    // start it would stop or misplace a PS the encoder is still moving.
    leaveFree(rds->onEvent[Rds::StaticDataSent], "as a ticker step it would misplace a moving PS");
    rds->onEvent[Rds::PsIntervalMs] = SchemeInput(m_nowSending, NowSendingPanel::PsTickInterval);
    rds->onEvent[Rds::PsKind] = SchemeInput(m_nowSending, NowSendingPanel::PsTickMinimum);
    rds->onEvent[Rds::DsMode] = SchemeInput(m_nowSending, NowSendingPanel::PsTickStep);
    rds->onEvent[Rds::RadioTextSent] = SchemeInput(m_nowSending, NowSendingPanel::RtTextAsIs);
    texts->onEvent[Texts::PsCommand] =
        fanOut({m_send, SchemeInput(m_hintComposer, TrayHintComposer::PsCommand)});
    texts->onEvent[Texts::RtCommand] =
        fanOut({m_send, SchemeInput(m_hintComposer, TrayHintComposer::RtCommand)});
    texts->onEvent[Texts::DynamicPsState] =
        fanOut({SchemeInput(m_menuChecks, TrayMenuChecks::DynamicPsState), m_changed});
    texts->onEvent[Texts::DynamicRtState] =
        fanOut({SchemeInput(m_menuChecks, TrayMenuChecks::DynamicRtState), m_changed});
}

void MainWindow::wireStartActions()
{
    using Other = OtherSettingsPage;
    THIMultiElement *panel = page(SelectDevice);
    THIMultiElement *other = page(OtherSettings);
    auto *action = make<THIIndexToChanel>(4);
    action->onEvent = {SchemeInput(panel, ConnectionPanel::ConnectLink),
                       withValue(1, SchemeInput(page(DynamicTexts), DynamicTextsPage::SetDynamicPs)),
                       withValue(1, SchemeInput(page(DynamicTexts), DynamicTextsPage::SetDynamicRt)), m_hide};
    other->onEvent[Other::StartAction] = Point<&THIIndexToChanel::doRoute>(action);
    other->onEvent[Other::SensorSwap] = SchemeInput(panel, ConnectionPanel::SetSensorSwap);
    other->onEvent[Other::TemperatureUnit] = SchemeInput(panel, ConnectionPanel::SelectTemperatureUnit);
    other->onEvent[Other::SensorPolling] = SchemeInput(panel, ConnectionPanel::SetSensorPolling);

    // Starting with the desktop session: 1 writes the run value with this program's path, 0 deletes it;
    // 2 (the stored setting, at start) writes it too, with a failure only logged: nobody asked just then.
    auto *run = make<THIRegistry>();
    run->Key = RunKey;
    run->ValueName = RunValueName;
    run->Value = QFile::encodeName(ExecutablePath()); // the file system's bytes, not the code page's
    auto *autostart = make<THIIndexToChanel>(3);
    autostart->onEvent = {Point<&THIRegistry::doDeleteValue>(run), Point<&THIRegistry::doWriteValue>(run),
                          Point<&THIRegistry::doWriteValueLogged>(run)};
    other->onEvent[Other::Autostart] = Point<&THIIndexToChanel::doRoute>(autostart);
}
