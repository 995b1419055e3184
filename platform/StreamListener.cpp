// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StreamListener.h"

#include "platform/VirtualPort.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <algorithm>

struct StreamListener::Client
{
    // None for the virtual port.
    std::unique_ptr<QTcpSocket> socket;
    Sender sender;
    std::unique_ptr<Reader> reader;
    // Read from the socket, not yet cut into units: at most ReadChunk bytes.
    QByteArray held;
    qsizetype offset = 0;
    // Since the client last sent anything.
    QElapsedTimer quiet;
    // It hung up: it goes once what it sent is handled.
    bool closed = false;
    bool done = false;
};

struct StreamListener::Datagram
{
    Sender sender;
    QByteArray bytes;
    qsizetype offset = 0;
    // None between datagrams.
    std::unique_ptr<Reader> reader;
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

QString StreamListener::Sender::text() const
{
    if (transport == Transport::VirtualPort) return QStringLiteral("virtual port");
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

StreamListener::StreamListener(RefusalLog &refusals, QObject *parent)
    : QObject(parent), m_refusals(refusals), m_datagram(std::make_unique<Datagram>())
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &StreamListener::serveTurn);
    connect(&m_idleCheck, &QTimer::timeout, this, &StreamListener::closeIdleClients);
    setIdleLimit(IdleLimitMs);
}

// The clients go first, told nothing more of their sockets, and before the virtual port one of them reads.
StreamListener::~StreamListener()
{
    for (const std::unique_ptr<Client> &client : m_clients)
        if (client->socket) client->socket->disconnect(this);
    m_clients.clear();
}

void StreamListener::setIdleLimit(int ms)
{
    m_idleLimitMs = ms;
    m_idleCheck.setInterval(std::max(1, ms / IdleCheckDivisor));
}

bool StreamListener::mayListen(const QHostAddress &address)
{
    m_error = m_senders.listenRefusal(IpOf(address));
    return m_error.isEmpty();
}

bool StreamListener::portRefused(const char *transport, const QHostAddress &address, quint16 port,
                                 const QString &why)
{
    m_error = QStringLiteral("%1 port %2 on %3: %4")
                  .arg(QLatin1String(transport))
                  .arg(port)
                  .arg(address.toString(), why);
    return false;
}

bool StreamListener::listenTcp(const QHostAddress &address, quint16 port)
{
    if (!mayListen(address)) return false;
    auto server = std::make_unique<QTcpServer>();
    if (!server->listen(address, port)) return portRefused("TCP", address, port, server->errorString());
    connect(server.get(), &QTcpServer::newConnection, this, &StreamListener::acceptClients);
    m_tcp = std::move(server);
    m_idleCheck.start();
    return true;
}

bool StreamListener::listenUdp(const QHostAddress &address, quint16 port)
{
    if (!mayListen(address)) return false;
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(address, port)) return portRefused("UDP", address, port, socket->errorString());
    connect(socket.get(), &QUdpSocket::readyRead, this, &StreamListener::scheduleTurn);
    m_udp = std::move(socket);
    return true;
}

bool StreamListener::openVirtualPort(const QString &linkPath)
{
    auto port = std::make_unique<VirtualPort>();
    if (!port->open(linkPath)) {
        m_error = port->error();
        return false;
    }
    port->setReadable([this] { scheduleTurn(); });
    auto client = std::make_unique<Client>();
    client->sender.transport = Transport::VirtualPort;
    client->reader = newReader(client->sender);
    m_virtualPort = std::move(port);
    m_clients.push_back(std::move(client));
    scheduleTurn();
    return true;
}

QString StreamListener::virtualPortPath() const
{
    return m_virtualPort ? m_virtualPort->path() : QString();
}

quint16 StreamListener::tcpPort() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

quint16 StreamListener::udpPort() const
{
    return m_udp ? m_udp->localPort() : 0;
}

int StreamListener::clientCount() const
{
    return int(std::count_if(m_clients.begin(), m_clients.end(), [](const std::unique_ptr<Client> &client) {
        return client->socket != nullptr;
    }));
}

bool StreamListener::allowed(const Sender &sender, const char *what)
{
    if (m_senders.allows(IpOf(sender.address))) return true;
    ++m_counts.dropped;
    m_refusals.refused("sender not allowed",
                       QStringLiteral("%1 from a sender not allowed: %2").arg(what, sender.text()).toUtf8());
    return false;
}

void StreamListener::acceptClients()
{
    while (m_tcp->hasPendingConnections()) {
        std::unique_ptr<QTcpSocket> socket(m_tcp->nextPendingConnection());
        socket->setParent(nullptr);
        const Sender sender{socket->peerAddress(), socket->peerPort(), Transport::Tcp};
        if (!allowed(sender, "connection")) {
            socket->abort();
            continue;
        }
        if (clientCount() >= MaxClients) {
            refuseClient(std::move(socket), sender);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->sender = sender;
        client->reader = newReader(sender);
        client->quiet.start();
        QTcpSocket *raw = socket.get();
        Client *taken = client.get();
        // Qt reads no more than this ahead of the turns: a client that sends faster is held up by TCP.
        raw->setReadBufferSize(ReadChunk);
        connect(raw, &QTcpSocket::readyRead, this, &StreamListener::scheduleTurn);
        connect(raw, &QTcpSocket::bytesWritten, this, &StreamListener::scheduleTurn);
        connect(raw, &QTcpSocket::disconnected, this, [this, taken] {
            taken->closed = true;
            scheduleTurn();
        });
        client->socket = std::move(socket);
        m_clients.push_back(std::move(client));
        scheduleTurn();
    }
}

void StreamListener::refuseClient(std::unique_ptr<QTcpSocket> socket, const Sender &sender)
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

void StreamListener::scheduleTurn()
{
    if (!m_turn.isActive()) m_turn.start();
}

void StreamListener::serveTurn()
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

QByteArray StreamListener::readFrom(Client &client)
{
    if (!client.socket) return m_virtualPort->read(ReadChunk);
    return client.socket->isReadable() ? client.socket->read(ReadChunk) : QByteArray();
}

void StreamListener::writeTo(Client &client, const QByteArray &answer)
{
    if (answer.isEmpty()) return;
    if (client.socket) {
        if (client.socket->state() == QAbstractSocket::ConnectedState) client.socket->write(answer);
        return;
    }
    if (!m_virtualPort->write(answer))
        m_refusals.refused("answer not read",
                           "the virtual port's other side reads no answers: answer dropped", answer);
}

bool StreamListener::serveClient(Client &client)
{
    for (int units = 0; units < UnitsPerTurn;) {
        if (client.socket && !client.closed && client.socket->bytesToWrite() > MaxQueued) return false;
        if (client.offset == client.held.size()) {
            client.held = readFrom(client);
            client.offset = 0;
            if (client.held.isEmpty()) {
                client.done = client.closed;
                return false;
            }
            client.quiet.restart();
        }
        QByteArrayView rest = QByteArrayView(client.held).sliced(client.offset);
        const qsizetype before = rest.size();
        QByteArray answer;
        const bool unit = client.reader->next(rest, answer);
        client.offset += before - rest.size();
        if (!unit) continue;
        ++units;
        writeTo(client, answer);
    }
    return true;
}

bool StreamListener::serveDatagrams()
{
    Datagram &datagram = *m_datagram;
    for (int work = 0; work < UnitsPerTurn; ++work) {
        if (!datagram.reader) {
            if (!takeDatagram()) return false;
            continue;
        }
        QByteArrayView rest = QByteArrayView(datagram.bytes).sliced(datagram.offset);
        const qsizetype before = rest.size();
        QByteArray answer; // UDP is one-way
        const bool unit = datagram.reader->next(rest, answer);
        datagram.offset += before - rest.size();
        if (!unit) {
            datagram.reader->end();
            datagram.reader.reset();
        }
    }
    return true;
}

bool StreamListener::takeDatagram()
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
    datagram.bytes = received.data();
    datagram.reader = newReader(sender);
    return true;
}

void StreamListener::closeIdleClients()
{
    for (size_t i = m_clients.size(); i-- > 0;)
        if (m_clients[i]->socket && m_clients[i]->quiet.hasExpired(m_idleLimitMs)) {
            m_refusals.refused("idle client", QStringLiteral("closed after %1 s without a command: %2")
                                                  .arg(m_idleLimitMs / 1000.0)
                                                  .arg(m_clients[i]->sender.text())
                                                  .toUtf8());
            removeClient(m_clients[i].get());
        }
}

void StreamListener::removeClient(Client *client)
{
    const auto found =
        std::find_if(m_clients.begin(), m_clients.end(),
                     [client](const std::unique_ptr<Client> &held) { return held.get() == client; });
    if (found == m_clients.end() || !client->socket) return;
    client->socket->disconnect(this);
    client->socket->abort();
    m_clients.erase(found);
}
