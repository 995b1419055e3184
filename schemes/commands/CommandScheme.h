// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket as a sub-scheme of the main window: other programs on the machine (the command line,
// a playout program, the browser remote) drive the pages through it. Every request ends at a page's own
// input, so it acts exactly as the page's control: the same checks, the same command, the page shows it
// and the autosave follows. See docs/command-protocol.md.
#pragma once

#include "schemes/commands/CommandServer.h"
#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;

class CommandScheme : public TSchemeContainer
{
    Q_GADGET
  public:
    // CommandSent: every command written to the encoder; the two sensor display texts; CommandKept: every
    // command kept until the link is up; ApplyAutomation: the automation settings were loaded or saved.
    enum Input : uint16_t {
        CommandSent = 0,
        FirstSensorText = 1,
        SecondSensorText = 2,
        CommandKept = 3,
        ApplyAutomation = 4,
        InputCount = 5
    };
    Q_ENUM(Input)
    // The page inputs the requests reach, one per row of the field table (CommandProtocol::Fields, whose
    // kind says what each carries: a text in the code page, or a number, 1 for on and for music): the
    // fields of "send", the dynamic texts' switches, the pushed now-playing title, the page index to show
    // (the main window's page order).
    enum Event : uint16_t {
        SetPi = CommandProtocol::FieldIndex("pi"),
        SetStaticPs = CommandProtocol::FieldIndex("ps"),
        SetRt = CommandProtocol::FieldIndex("rt"),
        SetPty = CommandProtocol::FieldIndex("pty"),
        SetDi = CommandProtocol::FieldIndex("di"),
        SetTp = CommandProtocol::FieldIndex("tp"),
        SetTa = CommandProtocol::FieldIndex("ta"),
        SetCt = CommandProtocol::FieldIndex("ct"),
        SetMs = CommandProtocol::FieldIndex("ms"),
        SetDps = CommandProtocol::FieldIndex("dps"),
        SetDrt = CommandProtocol::FieldIndex("drt"),
        PushNowPlaying = CommandProtocol::FieldIndex("now-playing"),
        ShowPage = CommandProtocol::FieldIndex("page"),
        // What only the automation commands reach: the scrolling PS's text, the AF list's codes.
        SetScrollingPs = TCommandServer::ScrollingPsOutput,
        SetAf = TCommandServer::AfOutput,
        // The automation ports' texts for the settings page: where they listen, the last command.
        AutomationListening = TCommandServer::OutputCount,
        AutomationLastCommand,
        EventCount
    };
    Q_ENUM(Event)
    // What the status reads, as TCommandServer::Value.
    using DataInput = TCommandServer::Value;
    static constexpr uint16_t DataInputCount = TCommandServer::ValueCount;

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit CommandScheme(TMultiParent *element);
};
