// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AsciiListener.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

using AsciiCommands::Answer;
using AsciiCommands::AnswerLine;

struct AsciiListener::Client
{
    std::unique_ptr<QTcpSocket> socket;
    Sender sender;
    AsciiCommands::LineSplitter splitter;
    // Read from the socket, not yet split: at most ReadChunk bytes.
    QByteArray held;
    qsizetype offset = 0;
    // Since the client last sent anything.
    QElapsedTimer quiet;
    // It hung up: it goes once what it sent is handled.
    bool closed = false;
    bool done = false;
};

struct AsciiListener::Datagram
{
    Sender sender;
    QByteArray bytes;
    qsizetype offset = 0;
    AsciiCommands::LineSplitter splitter;
};

IpAddress IpOf(const QHostAddress &address)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return IpAddress::FromV4(address.toIPv4Address());
    const Q_IPV6ADDR v6 = address.toIPv6Address();
    std::array<uint8_t, 16> bytes{};
    std::copy(std::begin(v6.c), std::end(v6.c), bytes.begin());
    return IpAddress::FromV6(bytes);
}

QString AsciiListener::Sender::text() const
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    const QString host = mapped ? QHostAddress(v4).toString()
                         : address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    return QStringLiteral("%1:%2 (%3)")
        .arg(host)
        .arg(port)
        .arg(transport == Transport::Tcp ? QLatin1String("TCP") : QLatin1String("UDP"));
}

AsciiListener::AsciiListener(Handler handler, RefusalLog &refusals, QObject *parent)
    : QObject(parent), m_handler(std::move(handler)), m_refusals(refusals),
      m_datagram(std::make_unique<Datagram>())
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &AsciiListener::serveTurn);
    connect(&m_idleCheck, &QTimer::timeout, this, &AsciiListener::closeIdleClients);
    setIdleLimit(IdleLimitMs);
}

AsciiListener::~AsciiListener() = default;

void AsciiListener::setIdleLimit(int ms)
{
    m_idleLimitMs = ms;
    m_idleCheck.setInterval(std::max(1, ms / IdleCheckDivisor));
}

bool AsciiListener::mayListen(const QHostAddress &address)
{
    m_error = m_senders.listenRefusal(IpOf(address));
    return m_error.isEmpty();
}

bool AsciiListener::portRefused(const char *transport, const QHostAddress &address, quint16 port,
                                const QString &why)
{
    m_error = QStringLiteral("%1 port %2 on %3: %4")
                  .arg(QLatin1String(transport))
                  .arg(port)
                  .arg(address.toString(), why);
    return false;
}

bool AsciiListener::listenTcp(const QHostAddress &address, quint16 port)
{
    if (!mayListen(address)) return false;
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(address, port)) return portRefused("TCP", address, port, server->errorString());
    connect(server.get(), &QTcpServer::newConnection, this, &AsciiListener::acceptClients);
    m_tcp = std::move(server);
    m_idleCheck.start();
    return true;
}

bool AsciiListener::listenUdp(const QHostAddress &address, quint16 port)
{
    if (!mayListen(address)) return false;
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(address, port)) return portRefused("UDP", address, port, socket->errorString());
    connect(socket.get(), &QUdpSocket::readyRead, this, &AsciiListener::scheduleTurn);
    m_udp = std::move(socket);
    return true;
}

quint16 AsciiListener::tcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

quint16 AsciiListener::udpPort() const
{
    return m_udp ? m_udp->localPort() : 0;
}

bool AsciiListener::allowed(const Sender &sender, const char *what)
{
    if (m_senders.allows(IpOf(sender.address))) return true;
    ++m_counts.dropped;
    m_refusals.refused("sender not allowed",
                       QStringLiteral("%1 from a sender not allowed: %2").arg(what, sender.text()).toUtf8());
    return false;
}

void AsciiListener::acceptClients()
{
    while (m_tcp->hasPendingConnections()) {
        std::unique_ptr<QTcpSocket> socket(m_tcp->nextPendingConnection());
        socket->setParent(nullptr);
        const Sender sender{socket->peerAddress(), socket->peerPort(), Transport::Tcp};
        if (!allowed(sender, "connection")) {
            socket->abort();
            continue;
        }
        if (m_clients.size() >= size_t(MaxClients)) {
            refuseClient(std::move(socket), sender);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->sender = sender;
        client->quiet.start();
        QTcpSocket *raw = socket.get();
        Client *taken = client.get();
        // Qt reads no more than this ahead of the turns: a client that sends faster is held up by TCP.
        raw->setReadBufferSize(ReadChunk);
        connect(raw, &QTcpSocket::readyRead, this, &AsciiListener::scheduleTurn);
        connect(raw, &QTcpSocket::bytesWritten, this, &AsciiListener::scheduleTurn);
        connect(raw, &QTcpSocket::disconnected, this, [this, taken] {
            taken->closed = true;
            scheduleTurn();
        });
        client->socket = std::move(socket);
        m_clients.push_back(std::move(client));
        scheduleTurn();
    }
}

void AsciiListener::refuseClient(std::unique_ptr<QTcpSocket> socket, const Sender &sender)
{
    ++m_counts.dropped;
    m_refusals.refused("too many clients", QStringLiteral("connection refused, %1 clients connected: %2")
                                               .arg(MaxClients)
                                               .arg(sender.text())
                                               .toUtf8());
    QTcpSocket *raw = socket.release();
    // Ends with the listener at the latest.
    raw->setParent(this);
    connect(raw, &QTcpSocket::disconnected, raw, &QObject::deleteLater);
    raw->write(TooManyClients);
    raw->disconnectFromHost();
}

void AsciiListener::scheduleTurn()
{
    if (!m_turn.isActive()) m_turn.start();
}

void AsciiListener::serveTurn()
{
    QElapsedTimer spent;
    spent.start();
    bool more = false;
    // The UDP port is the last source of the round.
    const size_t sources = m_clients.size() + 1;
    for (size_t k = 0; k < sources; ++k) {
        if (spent.elapsed() >= TurnBudgetMs) {
            m_nextSource = (m_nextSource + k) % sources;
            more = true;
            break;
        }
        const size_t source = (m_nextSource + k) % sources;
        more |= source < m_clients.size() ? serveClient(*m_clients[source]) : serveDatagrams();
    }
    for (size_t i = m_clients.size(); i-- > 0;)
        if (m_clients[i]->done) removeClient(m_clients[i].get());
    if (more) scheduleTurn();
}

bool AsciiListener::serveClient(Client &client)
{
    QTcpSocket &socket = *client.socket;
    for (int lines = 0; lines < LinesPerTurn;) {
        if (!client.closed && socket.bytesToWrite() > MaxQueued) return false;
        if (client.offset == client.held.size()) {
            client.held = socket.isReadable() ? socket.read(ReadChunk) : QByteArray();
            client.offset = 0;
            if (client.held.isEmpty()) {
                client.done = client.closed;
                return false;
            }
            client.quiet.restart();
        }
        QByteArrayView rest = QByteArrayView(client.held).sliced(client.offset);
        const qsizetype before = rest.size();
        const std::optional<AsciiCommands::Line> line = client.splitter.next(rest);
        client.offset += before - rest.size();
        if (!line) continue;
        ++lines;
        const QByteArray answer = handle(client.sender, *line);
        if (socket.state() == QAbstractSocket::ConnectedState) socket.write(answer);
    }
    return true;
}

bool AsciiListener::serveDatagrams()
{
    Datagram &datagram = *m_datagram;
    for (int work = 0; work < LinesPerTurn; ++work) {
        if (datagram.offset == datagram.bytes.size() && !takeDatagram()) return false;
        QByteArrayView rest = QByteArrayView(datagram.bytes).sliced(datagram.offset);
        const qsizetype before = rest.size();
        const std::optional<AsciiCommands::Line> line = datagram.splitter.next(rest);
        datagram.offset += before - rest.size();
        if (line) handle(datagram.sender, *line);
    }
    return true;
}

bool AsciiListener::takeDatagram()
{
    Datagram &datagram = *m_datagram;
    datagram.bytes.clear();
    datagram.offset = 0;
    if (!m_udp || !m_udp->hasPendingDatagrams()) return false;
    const QNetworkDatagram received = m_udp->receiveDatagram(MaxDatagram + 1);
    const Sender sender{received.senderAddress(), quint16(received.senderPort()), Transport::Udp};
    if (!allowed(sender, "datagram")) return true;
    if (received.data().size() > MaxDatagram) {
        ++m_counts.dropped;
        m_refusals.refused("datagram too long", QStringLiteral("datagram over %1 bytes dropped: %2")
                                                    .arg(MaxDatagram)
                                                    .arg(sender.text())
                                                    .toUtf8());
        return true;
    }
    datagram.sender = sender;
    // The datagram's end ends its last line (an LF after a line's CR LF or LF is an empty line: no line).
    datagram.bytes = received.data() + '\n';
    datagram.splitter = {};
    return true;
}

QByteArray AsciiListener::handle(const Sender &sender, const AsciiCommands::Line &line)
{
    ++m_counts.received;
    Command command{sender, line.bytes, line.tooLong, {}};
    if (line.tooLong)
        command.parsed.answer = Answer::Invalid;
    else
        command.parsed = AsciiCommands::Parse(line.bytes, m_codepage);
    const QByteArray answer = command.parsed.ok() ? m_handler(command) : AnswerLine(command.parsed.answer);
    if (answer.startsWith(char(Answer::Unknown)) || answer.startsWith(char(Answer::Invalid))) {
        ++m_counts.refused;
        const char *kind = line.tooLong                               ? "line too long"
                           : command.parsed.answer == Answer::Unknown ? "unknown command"
                                                                      : "invalid argument";
        m_refusals.refused(
            kind, QStringLiteral("%1 from %2").arg(QLatin1String(kind), sender.text()).toUtf8(), line.bytes);
    }
    if (m_observer) m_observer(command, answer);
    return answer;
}

void AsciiListener::closeIdleClients()
{
    for (size_t i = m_clients.size(); i-- > 0;)
        if (m_clients[i]->quiet.hasExpired(m_idleLimitMs)) {
            m_refusals.refused("idle client", QStringLiteral("closed after %1 s without a command: %2")
                                                  .arg(m_idleLimitMs / 1000.0)
                                                  .arg(m_clients[i]->sender.text())
                                                  .toUtf8());
            removeClient(m_clients[i].get());
        }
}

void AsciiListener::removeClient(Client *client)
{
    const auto found =
        std::find_if(m_clients.begin(), m_clients.end(),
                     [client](const std::unique_ptr<Client> &held) { return held.get() == client; });
    if (found == m_clients.end()) return;
    client->socket->disconnect(this);
    client->socket->abort();
    m_clients.erase(found);
}
