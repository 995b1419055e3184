// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of a playout system's encoder output carried out on the command server's outputs, so that
// each acts exactly as the page's own control: the ASCII command set (shared/AsciiCommands.h) and the UECP
// message elements (shared/UecpMessages.h). What the chosen model carries decides where a PS goes: a
// model with a static PS takes it there (a longer text cut to 8 characters), the others take it as the
// scrolling PS's text. A text for the radio text or the PS goes to the now-playing title instead while
// the dynamic RT or the dynamic PS is on.
//
// The answer tells what happened, never more: `+` when the encoder's commands were written, `/` when
// the text was cut or changed on its way, when the commands are kept until the link is back, or when the
// title was handed to the dynamic text (it goes out with its next rebuild); `-` when nothing went out and
// nothing will (not connected, a model without an AF list, a title no dynamic text shows).
#pragma once

#include "schemes/commands/CommandServer.h"
#include "shared/AsciiCommands.h"

#include <QByteArray>

class RefusalLog;
namespace Uecp {
struct Element;
}

class AutomationCommands
{
  public:
    using Answer = AsciiCommands::Answer;

    // Both outlive this.
    AutomationCommands(TCommandServer &server, RefusalLog &refusals);

    // The answer line to a good request (`parsed.ok()`), after carrying it out.
    QByteArray answer(const AsciiCommands::Parsed &parsed);
    // Carries out one UECP element the codec read whole (PI, PS, TA/TP, DI, MS, PTY, RT, AF); the
    // answer as above.
    Answer carry(const Uecp::Element &element);

  private:
    Answer carryOut(const AsciiCommands::Request &request, Answer parsed);
    // A PS text (the code page's bytes) where the model takes it.
    Answer ps(const QByteArray &text, Answer parsed);
    Answer radioText(const QByteArray &text, Answer parsed);
    Answer frequencies(const QList<uint8_t> &codes);
    Answer title(const QString &given);
    Answer field(CommandProtocol::Field field, TData value, Answer parsed = Answer::Done);
    Answer sent(uint16_t output, TData value, Answer parsed);
    // The value of the last command of `field` written, as a query answers it.
    QByteArray onAir(CommandProtocol::Field field) const;
    bool dynamicOn(CommandProtocol::Field which);

    TCommandServer &m_server;
    RefusalLog &m_refusals;
};
