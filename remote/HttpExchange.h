// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP request as the remote control's checks see it (no socket), and the reply they decide on: an
// answer to write at once, or a command for the program whose answer becomes the reply.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>
#include <functional>

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpCall
{
    QByteArray method;
    // The path as the parser decoded it, without the query.
    QString path;
    QUrlQuery query;
    HttpHeaders headers;
    QByteArray body;
    // The client's address, the key of the login throttle.
    QString client;
    bool tls = false;

    // The first header of that name (case-insensitive), "" when absent.
    QByteArray header(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers)
            if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
};

struct GateReply
{
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    HttpHeaders headers;
    // When not empty, the request for the program; its answer makes the reply (GateCommands::FromProgram).
    QJsonObject command;
    // The profile whose program the command or the stream is for ("": the default one).
    QString profile;
    // When set, the reply comes later (a password being checked): call it with what takes the reply.
    std::function<void(std::function<void(const GateReply &)>)> later;

    // A reply that opens a stream of the status (text/event-stream): its head goes out, then the status
    // whenever it changes, until either side ends it. No further request is read on that connection.
    struct Stream
    {
        bool on = false;
        // A page's stream belongs to the session of this cookie and tab token, checked before each event;
        // an API stream was let in by its key.
        bool page = false;
        QByteArray cookie, tab;
        // The profile whose status it carries and, for a page's, whose session it belongs to.
        QString profile;
        // Called once the head is written (in the order of the answers): the stream is open.
        std::function<void()> opened;
    } stream;
};
