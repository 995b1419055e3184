// SPDX-License-Identifier: GPL-3.0-or-later
// The status streams: connections (pages, or API clients) that were answered with an event stream and
// get the program's status pushed to them as "data: <the status object>" whenever it changes, instead of
// asking for it again and again. While any stream is open the status is fetched once every TickMs, for
// all of them; a stream hears nothing when nothing changed, but a comment every KeepAliveMs. A page's
// stream ends when its session does; a stream whose client leaves more than MaxUnsentBytes unread ends.
// At most MaxStreams are open, at most MaxPerAddress from one address (as the ConnectionGuard counts
// them), so that a stream never takes the last connections of an address. Each stream carries the status
// of its profile's program: the status is fetched once a tick for each profile that has streams open.
#pragma once

#include "remote/HttpExchange.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <vector>

class QTcpSocket;

class StatusStreams : public QObject
{
    Q_OBJECT
  public:
    static constexpr int TickMs = 500, KeepAliveMs = 15000;
    static constexpr int MaxStreams = 192, MaxPerAddress = 8;
    static constexpr qint64 MaxUnsentBytes = 256 * 1024;

    // Asks for the status of a profile's program; its reply (the status, or why there is none) comes to
    // the callback.
    using Fetch = std::function<void(const QString &profile, std::function<void(const GateReply &)>)>;
    // Whether a stream may go on (a page's session still lives).
    using Allowed = std::function<bool(const GateReply::Stream &)>;

    StatusStreams(Fetch fetch, Allowed allowed, QObject *parent = nullptr);

    // Whether one more stream from the address group `group` may open.
    bool room(const QByteArray &group) const;
    // Takes `socket`, whose head has gone out, as a stream: it gets the status at once.
    void add(QTcpSocket *socket, const QByteArray &group, const GateReply::Stream &stream);
    int count() const { return int(m_streams.size()); }

  private:
    struct Entry
    {
        QPointer<QTcpSocket> socket;
        QByteArray group;
        GateReply::Stream stream;
        qint64 lastWrite = 0;
        bool fresh = true;

        bool open() const;
    };

    void tick();
    void prune();
    void publish(const QString &profile, const QByteArray &body);
    void write(Entry &entry, const QByteArray &bytes);

    Fetch m_fetch;
    Allowed m_allowed;
    std::vector<Entry> m_streams;
    QTimer m_timer;
    QElapsedTimer m_clock;
    // The last event of each profile, and the profiles whose status is being asked for.
    QHash<QString, QByteArray> m_events;
    QSet<QString> m_asking;
};
