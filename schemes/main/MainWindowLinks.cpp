// SPDX-License-Identifier: GPL-3.0-or-later
// What the connection panel reports, and what the pages send, to whom.
#include "elements/hiIndexToChanel.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/AutostartEntry.h"
#include "schemes/main/MainWindow.h"
#include "schemes/main/NowSendingPanel.h"
#include "schemes/main/TerminatorFlags.h"
#include "schemes/main/TrayHintComposer.h"
#include "schemes/main/TrayIconAnimator.h"
#include "schemes/main/TrayMenuChecks.h"
#include "schemes/main/TrayMenuEnabler.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/OtherSettingsPage.h"
#include "schemes/windows/InfoWindow.h"
#include "shared/Profile.h"
#include "shared/ProgramFolder.h"

#include <QWidget>

void MainWindow::wireLink(const Parts &parts)
{
    const Pages &pages = parts.pages;
    const auto panel = pages.selectDevice;
    const auto info = parts.windows.info;
    const auto nowSending = parts.windows.nowSending;
    const Helpers &helpers = parts.helpers;
    std::vector<TEventPoint> linkState = pageButtonEnablers(pages, true);
    linkState.push_back(pages.dynamicTexts.input(DynamicTextsPage::EnableSwitches));
    linkState.push_back(nowSending.input(NowSendingPanel::LinkState));
    panel.on(ConnectionPanel::LinkStateChanged) = fanOut(linkState);
    panel.on(ConnectionPanel::ControlsEnabled) = fanOut(pageButtonEnablers(pages, false));
    panel.on(ConnectionPanel::PortsAvailable) = pages.otherSettings.input(OtherSettingsPage::RunStartActions);
    panel.on(ConnectionPanel::ConnectStarted) =
        fanOut({helpers.iconAnimator.input(TrayIconAnimator::ConnectStarted),
                helpers.menuEnabler.input(TrayMenuEnabler::ConnectStarted),
                withValue(InfoWindow::LinkOpened, info.input(InfoWindow::LinkState))});
    panel.on(ConnectionPanel::DisconnectStarted) =
        fanOut({helpers.iconAnimator.input(TrayIconAnimator::DisconnectStarted),
                helpers.menuEnabler.input(TrayMenuEnabler::DisconnectStarted),
                pages.dynamicTexts.input(DynamicTextsPage::SwitchOff),
                withValue(InfoWindow::LinkClosed, info.input(InfoWindow::LinkState))});
    panel.on(ConnectionPanel::ConnectedFlagChanged) =
        pages.rdsSettings.input(RdsSettingsPage::LinkStateChanged);
    // The sensor texts go out through the other settings page, which shows them in its thermometer panel
    // and passes them on as shown; they come back as its StreetSensorText and HomeSensorText events, which
    // wireOtherSettings hands to the thermometer window.
    panel.on(ConnectionPanel::FirstSensorText) = pages.otherSettings.input(OtherSettingsPage::StreetSensor);
    panel.on(ConnectionPanel::SecondSensorText) = pages.otherSettings.input(OtherSettingsPage::HomeSensor);
    // The encoder may have missed what was sent while the device was away or before the port was there:
    // the flags (a tag may have switched TA meanwhile) and the dynamic texts go out again (what else was
    // sent meanwhile the connection panel kept, and sends itself).
    panel.on(ConnectionPanel::DeviceBack) = fanOut({pages.rdsSettings.input(RdsSettingsPage::ResendFlags),
                                                    pages.dynamicTexts.input(DynamicTextsPage::ResendTexts)});
    // A lost link shows wherever the operator looks: the strip, the tray tip and icon, the information
    // window.
    auto *infoState = make<THIIndexToChanel>(2);
    infoState->onEvent = {withValue(InfoWindow::LinkOpened, info.input(InfoWindow::LinkState)),
                          withValue(InfoWindow::LinkLostState, info.input(InfoWindow::LinkState))};
    panel.on(ConnectionPanel::LinkLost) = fanOut({nowSending.input(NowSendingPanel::LinkLost),
                                                  helpers.hintComposer.input(TrayHintComposer::LinkLost),
                                                  helpers.iconAnimator.input(TrayIconAnimator::LinkLost),
                                                  Point<&THIIndexToChanel::doRoute>(infoState)});
}

void MainWindow::wireModel(const Parts &parts)
{
    const Pages &pages = parts.pages;
    using Rds = RdsSettingsPage;
    using Panel = ConnectionPanel;
    const auto panel = pages.selectDevice;
    const auto rds = pages.rdsSettings;
    leaveFree(panel.on(Panel::ModelFlag12), "a model flag no page shows");
    leaveFree(panel.on(Panel::ModelFlag13), "a model flag no page shows");
    route(panel, rds,
          {{Panel::ModelTenPages, Rds::ShowPagesSevenToTen},
           {Panel::ModelScrollingPs, Rds::ShowScrollingPs},
           {Panel::ModelStaticPs, Rds::ShowStaticPs},
           {Panel::ModelBinaryClockTime, Rds::ClockTimeVariant},
           {Panel::ModelShortScrollingText, Rds::ShortScrollingText},
           {Panel::ModelAf, Rds::ShowAf}});
    panel.on(Panel::ModelDeviceIndex) =
        fanOut({rds.input(Rds::DeviceIndex), pages.dynamicTexts.input(DynamicTextsPage::DeviceIndex),
                parts.windows.nowSending.input(NowSendingPanel::DeviceIndex),
                parts.helpers.terminatorFlags.input(TerminatorFlags::DeviceIndex)});
    rds.reads(Rds::LinkConnected) = panel.data(Panel::LinkConnected);
}

void MainWindow::wirePageEvents(const Parts &parts, const TEventPoint &send, const TEventPoint &changed)
{
    const Pages &pages = parts.pages;
    const Helpers &helpers = parts.helpers;
    const auto info = parts.windows.info;
    const auto nowSending = parts.windows.nowSending;
    using Rds = RdsSettingsPage;
    using Texts = DynamicTextsPage;
    const auto rds = pages.rdsSettings;
    const auto texts = pages.dynamicTexts;
    // The page's own SettingsChanged restarts the autosave (buildAutosave); commands do not.
    rds.on(Rds::Command) = send;
    rds.on(Rds::Line) = pages.selectDevice.input(ConnectionPanel::SendLine);
    rds.on(Rds::FlagChanged) = info.input(InfoWindow::RefreshFlag);
    rds.on(Rds::TpState) = helpers.menuChecks.input(TrayMenuChecks::TpState);
    rds.on(Rds::TaState) = helpers.menuChecks.input(TrayMenuChecks::TaState);
    rds.on(Rds::PiOrPtyChanged) =
        fanOut({info.input(InfoWindow::RefreshPiPty), nowSending.input(NowSendingPanel::RefreshPty)});
    rds.on(Rds::ClockTick) = info.input(InfoWindow::RefreshClock);
    rds.on(Rds::PsTextSent) = nowSending.input(NowSendingPanel::PsTextAlt);
    // A scrolling or paged PS sent: the strip's PS moves as the encoder's does. The kind (0 scrolling, 1
    // paged) is where the ticker starts again, the DS mode (1 scrolling, 8 paged) its step: one character
    // at a time from the start, or one 8-character page at a time from the first page. StaticDataSent
    // (always 0) stays unwired: it fires for "Send RT" and the memory buttons as well, and as a step or a
    // start it would stop or misplace a PS the encoder is still moving.
    leaveFree(rds.on(Rds::StaticDataSent), "as a ticker step it would misplace a moving PS");
    rds.on(Rds::PsIntervalMs) = nowSending.input(NowSendingPanel::PsTickInterval);
    rds.on(Rds::PsKind) = nowSending.input(NowSendingPanel::PsTickMinimum);
    rds.on(Rds::DsMode) = nowSending.input(NowSendingPanel::PsTickStep);
    rds.on(Rds::RadioTextSent) = nowSending.input(NowSendingPanel::RtTextAsIs);
    // The dynamic texts are not kept while the link is down: the page sends its current ones again when the
    // link is back (DeviceBack).
    const TEventPoint current = pages.selectDevice.input(ConnectionPanel::SendCurrent);
    texts.on(Texts::PsCommand) = fanOut({current, helpers.hintComposer.input(TrayHintComposer::PsCommand)});
    texts.on(Texts::RtCommand) = fanOut({current, helpers.hintComposer.input(TrayHintComposer::RtCommand)});
    texts.on(Texts::DynamicPsState) =
        fanOut({helpers.menuChecks.input(TrayMenuChecks::DynamicPsState), changed});
    texts.on(Texts::DynamicRtState) =
        fanOut({helpers.menuChecks.input(TrayMenuChecks::DynamicRtState), changed});
}

void MainWindow::wireStartActions(const Parts &parts, const TrayActions &tray)
{
    const Pages &pages = parts.pages;
    using Other = OtherSettingsPage;
    const auto panel = pages.selectDevice;
    const auto other = pages.otherSettings;
    auto *action = make<THIIndexToChanel>(4);
    action->onEvent = {panel.input(ConnectionPanel::ConnectLink),
                       withValue(1, pages.dynamicTexts.input(DynamicTextsPage::SetDynamicPs)),
                       withValue(1, pages.dynamicTexts.input(DynamicTextsPage::SetDynamicRt)), tray.hide};
    other.on(Other::StartAction) = Point<&THIIndexToChanel::doRoute>(action);
    other.on(Other::SensorSwap) = panel.input(ConnectionPanel::SetSensorSwap);
    other.on(Other::TemperatureUnit) = panel.input(ConnectionPanel::SelectTemperatureUnit);
    other.on(Other::SensorPolling) = panel.input(ConnectionPanel::SetSensorPolling);

    // Starting with the desktop session: 1 writes the entry with this program's path (and the profile:
    // each profile has an entry of its own, "Quiven-profile-NAME"), 0 removes it;
    // 2 (the stored setting, at start) writes it too, with a failure only logged: nobody asked just then.
    auto *entry = make<TAutostartEntry>();
    entry->Name = ProfileQualified(QStringLiteral("Quiven"));
    entry->Arguments = ProfileArguments();
    entry->Executable = ExecutablePath();
    auto *autostart = make<THIIndexToChanel>(3);
    autostart->onEvent = {Point<&TAutostartEntry::doRemove>(entry), Point<&TAutostartEntry::doWrite>(entry),
                          Point<&TAutostartEntry::doWriteLogged>(entry)};
    other.on(Other::Autostart) = Point<&THIIndexToChanel::doRoute>(autostart);
}
