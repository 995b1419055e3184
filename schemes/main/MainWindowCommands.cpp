// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket: its requests reach the pages' own inputs, its status reads the pages.
#include "elements/hiIndexToChanel.h"
#include "schemes/commands/CommandScheme.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/rds/RdsSettingsPage.h"
#include "schemes/settings/OtherSettingsPage.h"

#include <QWidget>

void MainWindow::buildCommands(const Parts &parts, const TrayActions &tray)
{
    using Commands = CommandScheme;
    using Rds = RdsSettingsPage;
    using Texts = DynamicTextsPage;
    using Panel = ConnectionPanel;
    using Other = OtherSettingsPage;
    const SubScheme<Commands> commands = subScheme<Commands>(window());
    // All this step takes from the others: the pages, the points that bring each to the front, and the
    // window's restore from the tray.
    const auto select = [&parts](int which) { return parts.pages.select[which]; };
    const TEventPoint restore = tray.restore;
    const auto panel = parts.pages.selectDevice;
    const auto rds = parts.pages.rdsSettings;
    const auto texts = parts.pages.dynamicTexts;
    const auto other = parts.pages.otherSettings;

    route(commands, rds,
          {{Commands::SetPi, Rds::SetPi},
           {Commands::SetStaticPs, Rds::SetStaticPs},
           {Commands::SetRt, Rds::SetRt},
           {Commands::SetPty, Rds::SetPty},
           {Commands::SetDi, Rds::SetDi},
           {Commands::SetTp, Rds::SetTp},
           {Commands::SetTa, Rds::SetTa},
           {Commands::SetCt, Rds::SetCt},
           {Commands::SetMs, Rds::SetMs},
           {Commands::SetScrollingPs, Rds::SetScrollingPs},
           {Commands::SetAf, Rds::SetAf}});
    route(commands, texts,
          {{Commands::SetDps, Texts::SetDynamicPs},
           {Commands::SetDrt, Texts::SetDynamicRt},
           {Commands::PushNowPlaying, Texts::PushNowPlaying}});
    auto *pages = make<THIIndexToChanel>(PageCount);
    for (int i = 0; i < PageCount; ++i)
        pages->onEvent[i] = fanOut({select(i), restore});
    commands.on(Commands::ShowPage) = Point<&THIIndexToChanel::doRoute>(pages);

    // The automation ports follow their settings; the page shows where they listen and what came last.
    other.on(Other::AutomationSettings) = commands.input(Commands::ApplyAutomation);
    route(commands, other,
          {{Commands::AutomationListening, Other::AutomationListening},
           {Commands::AutomationLastCommand, Other::AutomationLastCommand}});

    alsoFire(panel.on(Panel::TextSent), commands.input(Commands::CommandSent));
    panel.on(Panel::TextKept) = commands.input(Commands::CommandKept);
    alsoFire(panel.on(Panel::FirstSensorText), commands.input(Commands::FirstSensorText));
    alsoFire(panel.on(Panel::SecondSensorText), commands.input(Commands::SecondSensorText));

    read(commands, panel,
         {{Commands::DataInput::Connected, Panel::LinkConnected},
          {Commands::DataInput::Port, Panel::PortName},
          {Commands::DataInput::Model, Panel::ModelName},
          {Commands::DataInput::LinkState, Panel::LinkStateName},
          {Commands::DataInput::LinkReason, Panel::LinkReason},
          {Commands::DataInput::Pending, Panel::PendingCommands},
          {Commands::DataInput::DeviceIndex, Panel::DeviceIndex}});
    read(commands, rds,
         {{Commands::DataInput::Ct, Rds::TransmitCt},
          {Commands::DataInput::StaticPsOffered, Rds::StaticPsOffered}});
    read(commands, texts,
         {{Commands::DataInput::DpsOn, Texts::DpsOn},
          {Commands::DataInput::DpsSource, Texts::DpsSource},
          {Commands::DataInput::DrtOn, Texts::DrtOn},
          {Commands::DataInput::DrtSource, Texts::DrtSource},
          {Commands::DataInput::NowPlayingTitle, Texts::NowPlayingTitle},
          {Commands::DataInput::NowPlayingSource, Texts::NowPlayingSource},
          {Commands::DataInput::NowPlayingChanged, Texts::NowPlayingChanged},
          {Commands::DataInput::FallbackInForce, Texts::FallbackInForce},
          {Commands::DataInput::TitleShown, Texts::TitleShown}});
}
