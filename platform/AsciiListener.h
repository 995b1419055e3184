// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of the ASCII command set (shared/AsciiCommands.h) on a TCP port and a UDP port, as
// playout systems send it to encoders. The listener reads lines, checks each with Parse, hands every good
// request to the handler, which carries it out and gives its answer line, and writes that line back (TCP
// only: UDP is one-way). It answers refusals itself: `!` for an unknown command, `-` for an invalid
// argument or a line over MaxLine bytes. A datagram's end ends its last line; a TCP client's line left
// without its end when the client hangs up is not taken (the connection may have been cut in it).
//
// Bounded whatever the senders do:
// - only the allowed senders (shared/AllowedSenders.h) are heard: a connection or datagram from anyone
//   else is dropped unanswered;
// - at most MaxClients TCP clients at once: the next one is sent TooManyClients and closed;
// - a TCP client that sends nothing for the idle limit (IdleLimitMs, checked about every
//   IdleCheckDivisor-th of it) is closed;
// - a datagram over MaxDatagram bytes is dropped;
// - the work is done in turns of the event loop: at most LinesPerTurn lines (or datagrams) of each
//   sender, round the senders while the turn has taken under TurnBudgetMs; the rest waits for the next
//   turn. A client with more than MaxQueued bytes of answers unsent (it stopped reading) is not read until
//   they are gone (so it falls silent, as far as the idle limit goes), and the bytes read but not handled
//   are at most ReadChunk a client besides Qt's read buffer of as many.
// Every refusal is written to the refusal log given (runtime/RefusalLog.h: rate-limited by kind). Nothing
// blocks: the handler is called on the event loop's turn, and its answer is written as it returns.
#pragma once

#include "runtime/RefusalLog.h"
#include "shared/AllowedSenders.h"
#include "shared/AsciiCommands.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;

// The address in the form AllowedSenders reads; an IPv4 address mapped into IPv6 is the IPv4 address.
IpAddress IpOf(const QHostAddress &address);

class AsciiListener : public QObject
{
  public:
    static constexpr int MaxClients = 16;
    static constexpr qsizetype MaxDatagram = 1024;
    static constexpr int IdleLimitMs = 10 * 60 * 1000;
    static constexpr int IdleCheckDivisor = 8;
    static constexpr int LinesPerTurn = 8;
    static constexpr int TurnBudgetMs = 5;
    static constexpr qsizetype ReadChunk = 4096;
    static constexpr qsizetype MaxQueued = 64 * 1024;
    static constexpr const char *TooManyClients = "too many clients: at most 16 at once\r\n";

    enum class Transport : uint8_t { Tcp, Udp };
    struct Sender
    {
        QHostAddress address;
        quint16 port = 0;
        Transport transport = Transport::Tcp;
        // "192.0.2.7:4000 (TCP)", "[2001:db8::1]:4000 (UDP)"; a mapped IPv4 address as IPv4.
        QString text() const;
    };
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

    struct Counts
    {
        // Command lines from allowed senders.
        qint64 received = 0;
        // Commands answered `!` or `-`.
        qint64 refused = 0;
        // Connections and datagrams not taken: a sender not allowed, a client over MaxClients, a
        // datagram over MaxDatagram.
        qint64 dropped = 0;
    };

    // The log is the caller's and outlives the listener.
    AsciiListener(Handler handler, RefusalLog &refusals, QObject *parent = nullptr);
    ~AsciiListener() override;

    void setObserver(Observer observer) { m_observer = std::move(observer); }
    // Who may send (by default: anyone, for a loopback address only); read at each connection and datagram.
    void setSenders(AllowedSenders senders) { m_senders = std::move(senders); }
    void setCodepage(AsciiCommands::InputCodepage codepage) { m_codepage = codepage; }
    // Another idle limit than IdleLimitMs (tests).
    void setIdleLimit(int ms);

    // Listens at `address` on `port` (0: a free one, see tcpPort()); false with error() when the address is
    // refused by the allowed senders or the port cannot be taken.
    bool listenTcp(const QHostAddress &address, quint16 port);
    bool listenUdp(const QHostAddress &address, quint16 port);
    // The ports listened on, 0 for none.
    quint16 tcpPort() const;
    quint16 udpPort() const;
    QString error() const { return m_error; }

    Counts counts() const { return m_counts; }
    int clientCount() const { return int(m_clients.size()); }

  private:
    struct Client;
    struct Datagram;

    bool mayListen(const QHostAddress &address);
    // Sets error() to why the port could not be taken; false.
    bool portRefused(const char *transport, const QHostAddress &address, quint16 port, const QString &why);
    bool allowed(const Sender &sender, const char *what);
    void acceptClients();
    void refuseClient(std::unique_ptr<QTcpSocket> socket, const Sender &sender);
    void scheduleTurn();
    void serveTurn();
    // A turn's work for one client or the UDP port; true when some may be left.
    bool serveClient(Client &client);
    bool serveDatagrams();
    // Takes the next datagram into m_datagram; false when there was none to take.
    bool takeDatagram();
    // Checks, hands on and counts one line; the answer line.
    QByteArray handle(const Sender &sender, const AsciiCommands::Line &line);
    void closeIdleClients();
    void removeClient(Client *client);

    Handler m_handler;
    Observer m_observer;
    RefusalLog &m_refusals;
    AllowedSenders m_senders;
    AsciiCommands::InputCodepage m_codepage = AsciiCommands::InputCodepage::Windows1252;
    std::unique_ptr<QTcpServer> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::unique_ptr<Datagram> m_datagram;
    QTimer m_turn;
    QTimer m_idleCheck;
    int m_idleLimitMs = IdleLimitMs;
    // Where the next turn starts, so that each sender is first in its turn in turn.
    size_t m_nextSource = 0;
    Counts m_counts;
    QString m_error;
};
