// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/StatusStreams.h"

#include "remote/RemoteRefusals.h"

#include <QTcpSocket>

namespace {
const QByteArray KeepAlive = ": keep-alive\n\n";
} // namespace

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
        if (!entry.socket || entry.socket->state() != QAbstractSocket::ConnectedState) continue;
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
        m_event.clear();
        return;
    }
    if (m_asking) return;
    m_asking = true;
    m_fetch([this](const GateReply &reply) {
        m_asking = false;
        publish(reply.body);
    });
}

// Drops the streams whose client has gone, ends those whose session has ended, and those whose client
// does not read what is sent.
void StatusStreams::prune()
{
    std::erase_if(m_streams, [this](const Entry &entry) {
        QTcpSocket *socket = entry.socket;
        if (!socket || socket->state() != QAbstractSocket::ConnectedState) return true;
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

void StatusStreams::publish(const QByteArray &body)
{
    const QByteArray event = "data: " + body + "\n\n";
    const bool changed = event != m_event;
    m_event = event;
    const qint64 now = m_clock.elapsed();
    for (Entry &entry : m_streams) {
        if (changed || entry.fresh)
            write(entry, event);
        else if (now - entry.lastWrite >= KeepAliveMs)
            write(entry, KeepAlive);
    }
}

void StatusStreams::write(Entry &entry, const QByteArray &bytes)
{
    if (!entry.socket || entry.socket->state() != QAbstractSocket::ConnectedState) return;
    entry.socket->write(bytes);
    entry.lastWrite = m_clock.elapsed();
    entry.fresh = false;
}
