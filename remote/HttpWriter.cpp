// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/HttpWriter.h"

#include <QSslSocket>

namespace {
QByteArray Reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

const std::pair<const char *, const char *> SafetyHeaders[] = {
    {"Cache-Control", "no-store"},
    {"X-Content-Type-Options", "nosniff"},
    {"X-Frame-Options", "DENY"},
    {"Referrer-Policy", "no-referrer"},
    {"Content-Security-Policy",
     "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'; form-action 'self'"}};
} // namespace

namespace HttpWriter {

QByteArray Format(const GateReply &reply, bool close, bool tls)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + Reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    // A stream's body runs until the connection ends: it has no length.
    if (!reply.stream.on) out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
    for (const auto &[name, value] : SafetyHeaders)
        out += QByteArray(name) + ": " + value + "\r\n";
    if (tls) out += "Strict-Transport-Security: max-age=31536000\r\n";
    if (close || reply.stream.on) out += "Connection: close\r\n";
    return out + "\r\n" + reply.body;
}

void Send(QTcpSocket *socket, const GateReply &reply, bool close)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    const auto *tls = qobject_cast<QSslSocket *>(socket);
    socket->write(Format(reply, close, tls && tls->isEncrypted()));
    if (close) socket->disconnectFromHost();
}

} // namespace HttpWriter
