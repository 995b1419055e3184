// SPDX-License-Identifier: GPL-3.0-or-later
// A serial device reached through a serial device server on the network, as raw TCP or as telnet with the
// com port option (TelnetCodec). The connection and the name lookup never hold the caller: connected() or
// failed() follows. A connection that is up but whose far end has gone silent (a link dropped without a
// reset) is found by TCP keepalive (and, with the com port option, by asking the server for its baud rate
// when it has said nothing for a while) within half a minute.
#pragma once

#include "platform/PortTarget.h"
#include "platform/SerialSettings.h"
#include "platform/TelnetCodec.h"

#include <QByteArray>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <deque>

class NetworkPort : public QObject
{
    Q_OBJECT

  public:
    explicit NetworkPort(QObject *parent = nullptr);
    ~NetworkPort() override;

    // Starts the name lookup and the connection to `target` (a network target) with `settings` (a
    // connection still there is dropped first). connected() follows once the server takes data (with the
    // com port option: once it acknowledged the line settings), or failed() when that did not happen
    // within ConnectTimeoutMs.
    void start(const PortTarget &target, const SerialSettings &settings);
    // The same again, for the target and settings of the last start().
    void restart() { start(m_target, m_settings); }
    void close();
    bool isConnected() const { return m_connected; }
    bool isConnecting() const
    {
        return m_socket.state() != QAbstractSocket::UnconnectedState && !m_connected;
    }
    const PortTarget &target() const { return m_target; }

    // Hands `data` over for sending as the event loop turns; returns what it takes on the wire.
    qint64 write(const QByteArray &data);
    // Wire bytes of data not taken by the system yet.
    qint64 bytesToWrite() const { return qint64(m_pending.size()) + m_handedData; }
    // Drops the data not handed to the system yet; what the socket holds still goes, uncounted.
    void clearOutput();
    // Waits up to `msecs` for the system to take more of what is waiting; false when nothing moved.
    bool waitForBytesWritten(int msecs);
    QByteArray read(qint64 maxSize);
    // Data received and not read yet; the far end's bytes not taken in yet are left out.
    qint64 bytesAvailable() const { return m_input.size(); }
    void clearInput();

    static constexpr int ConnectTimeoutMs = 5000;
    // TCP keepalive: the first probe after KeepIdleS of silence, then every KeepIntervalS, the link given
    // up after KeepCount unanswered probes; data not acknowledged for UserTimeoutMs gives it up as well.
    static constexpr int KeepIdleS = 10;
    static constexpr int KeepIntervalS = 5;
    static constexpr int KeepCount = 3;
    static constexpr int UserTimeoutMs = 20000;
    // With the com port option: after this much silence the server is asked for its baud rate; after three
    // such spells without a byte from it the link is given up.
    static constexpr int ProbeIntervalMs = 8000;

  signals:
    void connected();
    // The connection could not be made, or was lost: `reason` in the operator's words. The port is closed.
    void failed(const QByteArray &reason);
    void readyRead();
    // Wire bytes of data the system took.
    void bytesWritten(qint64 count);

  private:
    struct Handed
    {
        qint64 size;
        bool data;
    };

    void handleConnected();
    void handleError(QAbstractSocket::SocketError error);
    void handleReadyRead();
    void handleBytesWritten(qint64 count);
    void handleTimeout();
    void handleProbe();
    void takeInput();
    void sendControl(const QByteArray &bytes);
    void pump();
    void setUp();
    void finish(const QByteArray &reason);
    bool telnet() const { return m_target.kind == PortKind::Rfc2217; }
    QByteArray endpoint() const;

    PortTarget m_target;
    SerialSettings m_settings;
    QTcpSocket m_socket;
    // From start() until close(): the socket's signals are taken.
    bool m_active = false;
    TelnetCodec m_codec;
    bool m_connected = false;
    QTimer m_timeout;
    QTimer m_probe;
    int m_silentSpells = 0;
    QByteArray m_input;
    // Data waiting for the socket's buffer to empty, so that a drop can still take it back.
    QByteArray m_pending;
    // What the socket was given and has not written yet, in order.
    std::deque<Handed> m_handed;
    qint64 m_handedData = 0;
};
