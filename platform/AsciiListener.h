// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of the ASCII command set (shared/AsciiCommands.h) on a TCP port and a UDP port, as
// playout systems send it to encoders. The listener reads lines, checks each with Parse, hands every good
// request to the handler, which carries it out and gives its answer line, and writes that line back (TCP
// only: UDP is one-way). It answers refusals itself: `!` for an unknown command, `-` for an invalid
// argument or a line over MaxLine bytes. A datagram's end ends its last line; a TCP client's line left
// without its end when the client hangs up is not taken (the connection may have been cut in it).
//
// The limits, the allowed senders and the turns of the event loop are StreamListener's
// (platform/StreamListener.h). The virtual serial port, when opened, is read as a TCP client is, answered
// on, and named "virtual port" as the sender.
#pragma once

#include "platform/StreamListener.h"
#include "shared/AsciiCommands.h"

#include <functional>

class AsciiListener : public StreamListener
{
  public:
    static constexpr int LinesPerTurn = UnitsPerTurn;

    struct Command
    {
        Sender sender;
        // The line as received, without its end; empty for a line over MaxLine (`tooLong`).
        QByteArray line;
        bool tooLong = false;
        AsciiCommands::Parsed parsed;
    };
    // Carries out a good command (`parsed.ok()`) and gives the answer line with its CR LF: AnswerLine of
    // `+`, `/` or `-`, or QueryAnswer for a query.
    using Handler = std::function<QByteArray(const Command &)>;
    // Told of every command after it was answered, with its answer (for UDP, the answer not written).
    using Observer = std::function<void(const Command &, const QByteArray &answer)>;

    // Counts: received the command lines, refused those answered `!` or `-`, dropped the connections and
    // datagrams not taken.

    // The log is the caller's and outlives the listener.
    AsciiListener(Handler handler, RefusalLog &refusals, QObject *parent = nullptr);
    ~AsciiListener() override;

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    void setCodepage(AsciiCommands::InputCodepage codepage) { m_codepage = codepage; }

    // The virtual serial port: a pseudo-terminal with a link to it at `linkPath` (its folder the caller's),
    // read as a client; false with error() when it could not be made. virtualPortPath() is its device.
    using StreamListener::openVirtualPort;
    using StreamListener::virtualPortPath;

  protected:
    std::unique_ptr<Reader> newReader(const Sender &sender) override;

  private:
    class LineReader;

    // Checks, hands on and counts one line; the answer line.
    QByteArray handle(const Sender &sender, const AsciiCommands::Line &line);

    Handler m_handler;
    Observer m_observer;
    AsciiCommands::InputCodepage m_codepage = AsciiCommands::InputCodepage::Windows1252;
};
