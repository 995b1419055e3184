// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the remote control's replies as HTTP/1.1 responses: the status line, the content type and
// length, the reply's own headers, the headers every answer carries (no caching, no sniffing, no framing,
// no referrer, the page's content policy; Strict-Transport-Security under TLS), "Connection: close" when
// the connection ends after it (and for a stream, whose body has no length), and the body.
#pragma once

#include "remote/HttpExchange.h"

class QTcpSocket;

namespace HttpWriter {

// The whole response for `reply`.
QByteArray Format(const GateReply &reply, bool close, bool tls);
// Writes it to `socket`; when `close`, the connection ends once it is sent.
void Send(QTcpSocket *socket, const GateReply &reply, bool close);

} // namespace HttpWriter
