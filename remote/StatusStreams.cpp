// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/StatusStreams.h"

#include "remote/RemoteRefusals.h"

#include <QSslSocket>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {
const QByteArray KeepAlive = ": keep-alive\n\n";
} // namespace

// The client is still there.
bool StatusStreams::Entry::open() const
{
    return socket && socket->state() == QAbstractSocket::ConnectedState;
}

StatusStreams::StatusStreams(Fetch fetch, Allowed allowed, QObject *parent)
    : QObject(parent), m_fetch(std::move(fetch)), m_allowed(std::move(allowed))
{
    m_clock.start();
    m_timer.setInterval(TickMs);
    connect(&m_timer, &QTimer::timeout, this, &StatusStreams::tick);
}

bool StatusStreams::room(const QByteArray &group) const
{
    qsizetype total = 0, fromGroup = 0;
    for (const Entry &entry : m_streams) {
        if (!entry.open()) continue;
        ++total;
        if (entry.group == group) ++fromGroup;
    }
    return total < MaxStreams && fromGroup < MaxPerAddress;
}

void StatusStreams::add(QTcpSocket *socket, const QByteArray &group, const GateReply::Stream &stream)
{
    m_streams.push_back({socket, group, stream, m_clock.elapsed(), true});
    if (!m_timer.isActive()) m_timer.start();
    tick();
}

void StatusStreams::tick()
{
    prune();
    if (m_streams.empty()) {
        m_timer.stop();
        m_events.clear();
        return;
    }
    QSet<QString> profiles;
    for (const Entry &entry : m_streams)
        profiles.insert(entry.stream.profile);
    for (const QString &profile : std::as_const(profiles)) {
        if (m_asking.contains(profile)) continue;
        m_asking.insert(profile);
        m_fetch(profile, [this, profile](const GateReply &reply) {
            m_asking.remove(profile);
            publish(profile, reply.body);
        });
    }
}

// Drops the streams whose client has gone, ends those whose session has ended, and those whose client
// does not read what is sent.
void StatusStreams::prune()
{
    std::erase_if(m_streams, [this](const Entry &entry) {
        if (!entry.open()) return true;
        QTcpSocket *socket = entry.socket;
        if (!m_allowed(entry.stream)) {
            socket->disconnectFromHost();
            return true;
        }
        if (socket->bytesToWrite() > MaxUnsentBytes) {
            RemoteRefusals::Note("ended a status stream", QStringLiteral("%1: over %2 KiB sent and not read")
                                                              .arg(socket->peerAddress().toString())
                                                              .arg(MaxUnsentBytes / 1024));
            socket->abort();
            return true;
        }
        return false;
    });
}

void StatusStreams::publish(const QString &profile, const QByteArray &body)
{
    const QByteArray event = "data: " + body + "\n\n";
    QByteArray &last = m_events[profile];
    const bool changed = event != last;
    last = event;
    const qint64 now = m_clock.elapsed();
    for (Entry &entry : m_streams) {
        if (entry.stream.profile != profile) continue;
        if (changed || entry.fresh)
            write(entry, event);
        else if (now - entry.lastWrite >= KeepAliveMs)
            write(entry, KeepAlive);
    }
}

// A plain connection with nothing waiting in its buffer takes the event straight from here: one system
// call, where going through the socket's buffer also turns its write notifier on and off, which wakes the
// event loop twice for each of a hundred streams. What the system does not take at once, and everything
// under TLS, goes through the socket.
void StatusStreams::write(Entry &entry, const QByteArray &bytes)
{
    if (!entry.open()) return;
    QTcpSocket *socket = entry.socket;
    qsizetype sent = 0;
    if (!qobject_cast<QSslSocket *>(socket) && socket->bytesToWrite() == 0 &&
        socket->socketDescriptor() >= 0) {
        const ssize_t written = ::send(int(socket->socketDescriptor()), bytes.constData(),
                                       size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written > 0) sent = written;
    }
    if (sent < bytes.size()) socket->write(bytes.constData() + sent, bytes.size() - sent);
    entry.lastWrite = m_clock.elapsed();
    entry.fresh = false;
}
