// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/NetworkPort.h"

#include "shared/Codepage.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// The com port commands the line settings take (baud, data size, parity, stop size, flow control): each
// one is acknowledged.
constexpr int SettingCommands = 5;

void setOption(int fd, int level, int name, int value)
{
    ::setsockopt(fd, level, name, &value, sizeof value);
}

} // namespace

NetworkPort::NetworkPort(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, &NetworkPort::handleConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &NetworkPort::handleError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &NetworkPort::handleReadyRead);
    connect(&m_socket, &QTcpSocket::bytesWritten, this, &NetworkPort::handleBytesWritten);
    // Whatever ended the connection without a failure of its own (finish() ignores it after one).
    connect(&m_socket, &QTcpSocket::disconnected, this,
            [this] { finish("The device server closed the connection"); });
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(ConnectTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, &NetworkPort::handleTimeout);
    m_probe.setInterval(ProbeIntervalMs);
    connect(&m_probe, &QTimer::timeout, this, &NetworkPort::handleProbe);
}

NetworkPort::~NetworkPort()
{
    close();
}

QByteArray NetworkPort::endpoint() const
{
    return ToCp1251(m_target.endpoint());
}

void NetworkPort::start(const PortTarget &target, const SerialSettings &settings)
{
    close();
    m_target = target;
    m_settings = settings;
    m_codec = TelnetCodec(settings);
    m_socket.setReadBufferSize(qMax<qint64>(0, settings.inputQueue));
    m_active = true;
    m_timeout.start();
    m_socket.connectToHost(m_target.host, m_target.port);
}

void NetworkPort::close()
{
    m_timeout.stop();
    m_probe.stop();
    m_connected = false;
    m_input.clear();
    m_pending.clear();
    m_handed.clear();
    m_handedData = 0;
    m_active = false;
    m_socket.abort();
}

void NetworkPort::handleConnected()
{
    setUp();
    if (!telnet()) {
        m_timeout.stop();
        m_connected = true;
        emit connected();
        return;
    }
    // The line settings go out once the server accepts the com port option; connected follows their
    // acknowledgements.
    sendControl(m_codec.opening());
}

// Keepalive probes after 10 s of silence, every 5 s, three of them: a link that dropped without a reset is
// given up after 25 s, and data the far end does not acknowledge for 20 s gives it up as well.
void NetworkPort::setUp()
{
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = int(m_socket.socketDescriptor());
    setOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, KeepIdleS);
    setOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, KeepIntervalS);
    setOption(fd, IPPROTO_TCP, TCP_KEEPCNT, KeepCount);
    setOption(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, UserTimeoutMs);
}

void NetworkPort::handleError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::HostNotFoundError:
        finish("Name not found: " + ToCp1251(m_target.host));
        break;
    case QAbstractSocket::ConnectionRefusedError:
        finish("Connection refused by " + endpoint());
        break;
    case QAbstractSocket::RemoteHostClosedError:
        finish("The device server closed the connection");
        break;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
        // A wait for the socket that ran out (a write time-out) leaves the connection as it was. The
        // system's time-out (keepalive unanswered, data unacknowledged) ends it: the far end is gone
        // without a word.
        if (m_connected && m_socket.isValid()) break;
        if (m_connected) {
            finish("The link to " + endpoint() + " dropped: no answer");
            break;
        }
        [[fallthrough]];
    default:
        finish(endpoint() + ": " + ToCp1251(m_socket.errorString()));
        break;
    }
}

void NetworkPort::handleTimeout()
{
    finish("No answer from " + endpoint() + " within " + QByteArray::number(ConnectTimeoutMs / 1000) + " s");
}

void NetworkPort::handleProbe()
{
    if (++m_silentSpells >= 3) {
        finish("The link to " + endpoint() + " dropped: no answer");
        return;
    }
    sendControl(TelnetCodec::baudQuery());
}

void NetworkPort::finish(const QByteArray &reason)
{
    if (!m_active) return;
    close();
    emit failed(reason);
}

void NetworkPort::handleReadyRead()
{
    if (telnet()) {
        m_silentSpells = 0;
        if (m_connected) m_probe.start();
    }
    const qint64 before = m_input.size();
    takeInput();
    if (!m_active) return;
    if (telnet() && !m_connected) {
        if (m_codec.comPortRefused()) {
            finish(endpoint() + " does not take the line settings (RFC 2217)");
            return;
        }
        if (m_codec.acknowledgements() >= SettingCommands) {
            m_timeout.stop();
            m_connected = true;
            m_probe.start();
            emit connected();
        }
    }
    if (m_connected && m_input.size() > before) emit readyRead();
}

// Moves what the socket holds into the input, as far as the input limit lets it.
void NetworkPort::takeInput()
{
    const qint64 limit = m_settings.inputQueue;
    while (m_active && m_socket.bytesAvailable() > 0 && (limit <= 0 || m_input.size() < limit)) {
        const QByteArray raw = m_socket.read(limit > 0 ? limit - m_input.size() : m_socket.bytesAvailable());
        if (raw.isEmpty()) break;
        if (!telnet()) {
            m_input += raw;
            continue;
        }
        QByteArray answer;
        m_input += m_codec.receive(raw, answer);
        if (!answer.isEmpty()) sendControl(answer);
    }
}

QByteArray NetworkPort::read(qint64 maxSize)
{
    const QByteArray out = m_input.left(maxSize);
    m_input.remove(0, out.size());
    takeInput();
    return out;
}

void NetworkPort::clearInput()
{
    m_input.clear();
    m_socket.readAll();
}

qint64 NetworkPort::write(const QByteArray &data)
{
    if (!m_connected || data.isEmpty()) return 0;
    const QByteArray wire = telnet() ? m_codec.encode(data) : data;
    m_pending += wire;
    pump();
    return wire.size();
}

void NetworkPort::clearOutput()
{
    m_pending.clear();
    for (Handed &handed : m_handed)
        handed.data = false;
    m_handedData = 0;
}

void NetworkPort::sendControl(const QByteArray &bytes)
{
    if (!m_active || bytes.isEmpty()) return;
    m_handed.push_back({bytes.size(), false});
    m_socket.write(bytes);
}

// The socket gets the pending data only once it has written everything before it: what waits here can
// still be dropped.
void NetworkPort::pump()
{
    if (!m_active || m_pending.isEmpty() || m_socket.bytesToWrite() > 0) return;
    m_handed.push_back({m_pending.size(), true});
    m_handedData += m_pending.size();
    m_socket.write(m_pending);
    m_pending.clear();
}

void NetworkPort::handleBytesWritten(qint64 count)
{
    qint64 data = 0;
    while (count > 0 && !m_handed.empty()) {
        Handed &front = m_handed.front();
        const qint64 taken = qMin(count, front.size);
        front.size -= taken;
        count -= taken;
        if (front.data) data += taken;
        if (front.size == 0) m_handed.pop_front();
    }
    m_handedData -= data;
    pump();
    if (data > 0) emit bytesWritten(data);
}

bool NetworkPort::waitForBytesWritten(int msecs)
{
    pump();
    return m_active && m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(msecs);
}
