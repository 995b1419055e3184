// SPDX-License-Identifier: GPL-3.0-or-later
// The tray tip, built from the PS and RT commands that go to the encoder: the program's name, then the
// last PS line ("PS:" and the text after the command's first "S"), then the last RT line ("RT: " and the
// text after its first "T"). The command texts keep their line ends, which separate the lines. While the
// link's device is away the tip says so in place of the two lines.
#pragma once

#include "schemes/common/SchemeContainer.h"

class THIMemory;

class TrayHintComposer : public TSchemeContainer
{
    Q_GADGET
  public:
    // LinkLost: 1 while the open link's device is away, 0 when it is back; the tip is set again at once.
    enum Input : uint16_t { PsCommand = 0, RtCommand = 1, LinkLost = 2, InputCount = 3 };
    Q_ENUM(Input)
    // PsLine: each new PS line; RtRest and PsRest: the command texts after their first "S" or "T";
    // Tip: the tip after each command.
    enum Event : uint16_t { PsLine = 0, RtRest = 1, Tip = 2, PsRest = 3, EventCount = 4 };
    Q_ENUM(Event)

    // The first line; a profile other than the default one adds " - " and its name.
    static constexpr const char *Title = "\"Quiven\" Encoder";
    static constexpr const char *LinkLostLine = "Link lost, reconnecting...";

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit TrayHintComposer(TMultiParent *element);
    // The input that cuts a command at `separator`, fires the rest on `restEvent` and stores
    // `mask` filled with the rest in `line`.
    TEventPoint linePath(const char *separator, const char *mask, THIMemory *line, uint16_t restEvent);
};
