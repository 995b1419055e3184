// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket: its requests reach the pages' own inputs, its status reads the pages.
#include "elements/hiIndexToChanel.h"
#include "schemes/commands/CommandScheme.h"
#include "schemes/connection/ConnectionPanel.h"
#include "schemes/dynamic/DynamicTextsPage.h"
#include "schemes/main/MainWindow.h"
#include "schemes/rds/RdsSettingsPage.h"

#include <QWidget>

void MainWindow::buildCommands()
{
    using Commands = CommandScheme;
    using Rds = RdsSettingsPage;
    using Texts = DynamicTextsPage;
    using Panel = ConnectionPanel;
    THIMultiElement *commands = subScheme(Commands::EventCount, Commands::DataInputCount, window(),
                                          &CommandScheme::create);
    THIMultiElement *panel = page(SelectDevice);
    THIMultiElement *rds = page(RdsSettings);
    THIMultiElement *texts = page(DynamicTexts);

    route(commands, rds,
          {{Commands::SetPi, Rds::SetPi},
           {Commands::SetStaticPs, Rds::SetStaticPs},
           {Commands::SetRt, Rds::SetRt},
           {Commands::SetPty, Rds::SetPty},
           {Commands::SetDi, Rds::SetDi},
           {Commands::SetTp, Rds::SetTp},
           {Commands::SetTa, Rds::SetTa},
           {Commands::SetCt, Rds::SetCt},
           {Commands::SetMs, Rds::SetMs}});
    route(commands, texts, {{Commands::SetDps, Texts::SetDynamicPs}, {Commands::SetDrt, Texts::SetDynamicRt}});
    leaveFree(commands->onEvent[Commands::PushNowPlaying], "the dynamic texts page takes no pushed title yet");
    auto *pages = make<THIIndexToChanel>(PageCount);
    for (int i = 0; i < PageCount; ++i)
        pages->onEvent[i] = fanOut({m_pages[i].select, m_restore});
    commands->onEvent[Commands::ShowPage] = Point<&THIIndexToChanel::doRoute>(pages);

    panel->onEvent[Panel::TextSent] = SchemeInput(commands, Commands::CommandSent);
    alsoFire(panel->onEvent[Panel::FirstSensorText], SchemeInput(commands, Commands::FirstSensorText));
    alsoFire(panel->onEvent[Panel::SecondSensorText], SchemeInput(commands, Commands::SecondSensorText));

    read(commands, panel,
         {{Commands::DataInput::Connected, Panel::LinkConnected},
          {Commands::DataInput::Port, Panel::PortName},
          {Commands::DataInput::Model, Panel::ModelName}});
    read(commands, rds,
         {{Commands::DataInput::Pi, Rds::PiText},
          {Commands::DataInput::Pty, Rds::PtyCode},
          {Commands::DataInput::Di, Rds::DiValue},
          {Commands::DataInput::Tp, Rds::TpBox},
          {Commands::DataInput::Ta, Rds::TaBox},
          {Commands::DataInput::Ms, Rds::MsBox},
          {Commands::DataInput::Ct, Rds::TransmitCt}});
    for (uint16_t free = Commands::DataInput::DpsOn; free < Commands::DataInputCount; ++free)
        leaveFree(commands->dtData[free], "the dynamic texts page answers no status yet");
}
