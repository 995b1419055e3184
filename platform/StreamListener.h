// SPDX-License-Identifier: GPL-3.0-or-later
// What the automation listeners share (platform/AsciiListener.h, platform/UecpListener.h): a TCP port, a UDP
// port and the virtual serial port, the allowed senders, the limits and the turns of the event loop. The
// listener of a protocol gives a Reader for each source (a TCP client, one datagram, the virtual port),
// which cuts the source's bytes into the protocol's units (a line, a frame), handles each and gives the
// answer to write back. Answers go back on TCP and on the virtual port; UDP is one-way.
//
// Bounded whatever the senders do:
// - only the allowed senders (shared/AllowedSenders.h) are heard: a connection or datagram from anyone
//   else is dropped unanswered;
// - at most MaxClients TCP clients at once: the next one is sent TooManyClients and closed;
// - a TCP client that sends nothing for the idle limit (IdleLimitMs, checked about every
//   IdleCheckDivisor-th of it) is closed;
// - a datagram over MaxDatagram bytes is dropped;
// - the work is done in turns of the event loop: at most UnitsPerTurn units (or datagrams) of each
//   source, round the sources while the turn has taken under TurnBudgetMs; the rest waits for the next
//   turn. A client with more than MaxQueued bytes of answers unsent (it stopped reading) is not read until
//   they are gone (so it falls silent, as far as the idle limit goes), and the bytes read but not handled
//   are at most ReadChunk a client besides Qt's read buffer of as many.
// The virtual port is local (a pseudo-terminal behind a link in the program's private runtime folder): no
// sender check, no idle limit, never one of the MaxClients. An answer its reader does not take (the
// terminal's buffer is full) is dropped, so that it is read on whatever the other side does.
// Every refusal is written to the refusal log given (runtime/RefusalLog.h: rate-limited by kind).
#pragma once

#include "runtime/RefusalLog.h"
#include "shared/AllowedSenders.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QUdpSocket;
class VirtualPort;

// The address in the form AllowedSenders reads; an IPv4 address mapped into IPv6 is the IPv4 address.
IpAddress IpOf(const QHostAddress &address);

class StreamListener : public QObject
{
  public:
    static constexpr int MaxClients = 16;
    static constexpr qsizetype MaxDatagram = 1024;
    static constexpr int IdleLimitMs = 10 * 60 * 1000;
    static constexpr int IdleCheckDivisor = 8;
    static constexpr int UnitsPerTurn = 8;
    static constexpr int TurnBudgetMs = 5;
    static constexpr qsizetype ReadChunk = 4096;
    static constexpr qsizetype MaxQueued = 64 * 1024;
    static constexpr const char *TooManyClients = "too many clients: at most 16 at once\r\n";

    enum class Transport : uint8_t { Tcp, Udp, VirtualPort };
    struct Sender
    {
        QHostAddress address;
        quint16 port = 0;
        Transport transport = Transport::Tcp;
        // "192.0.2.7:4000 (TCP)", "[2001:db8::1]:4000 (UDP)", "virtual port"; a mapped IPv4 address as IPv4.
        QString text() const;
    };

    struct Counts
    {
        // Units (command lines, frames) from allowed senders.
        qint64 received = 0;
        // Units answered with a refusal.
        qint64 refused = 0;
        // What was not taken: connections and datagrams (a sender not allowed, a client over MaxClients, a
        // datagram over MaxDatagram) and units the protocol drops.
        qint64 dropped = 0;
    };

    ~StreamListener() override;

    // Who may send (by default: anyone, for a loopback address only); read at each connection and datagram.
    void setSenders(AllowedSenders senders) { m_senders = std::move(senders); }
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
    // The TCP clients connected.
    int clientCount() const;

  protected:
    // Reads one source for the protocol.
    class Reader
    {
      public:
        virtual ~Reader() = default;
        // Takes bytes from the front of `bytes` up to the end of the next unit and handles it, with `answer`
        // the bytes to write back (empty: none); false when the bytes ran out before a unit ended.
        virtual bool next(QByteArrayView &bytes, QByteArray &answer) = 0;
        // The end of a datagram ends the unit begun in it; true when that made a unit.
        virtual bool end() = 0;
    };

    // The log is the caller's and outlives the listener.
    explicit StreamListener(RefusalLog &refusals, QObject *parent = nullptr);

    // A reader for a new source: a TCP client, a datagram, the virtual port.
    virtual std::unique_ptr<Reader> newReader(const Sender &sender) = 0;

    // Opens a pseudo-terminal with a link to it at `linkPath` (platform/VirtualPort.h) and reads it as one
    // more source; false with error() when it could not be made.
    bool openVirtualPort(const QString &linkPath);
    // The pseudo-terminal's device (/dev/pts/N), empty when none is open.
    QString virtualPortPath() const;

    RefusalLog &refusals() { return m_refusals; }
    Counts m_counts;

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
    QByteArray readFrom(Client &client);
    void writeTo(Client &client, const QByteArray &answer);
    void closeIdleClients();
    void removeClient(Client *client);

    RefusalLog &m_refusals;
    AllowedSenders m_senders;
    std::unique_ptr<QTcpServer> m_tcp;
    std::unique_ptr<QUdpSocket> m_udp;
    std::unique_ptr<VirtualPort> m_virtualPort;
    // The TCP clients and the virtual port (a client without a socket).
    std::vector<std::unique_ptr<Client>> m_clients;
    std::unique_ptr<Datagram> m_datagram;
    QTimer m_turn;
    QTimer m_idleCheck;
    int m_idleLimitMs = IdleLimitMs;
    // Where the next turn starts, so that each source is first in its turn in turn.
    size_t m_nextSource = 0;
    QString m_error;
};
