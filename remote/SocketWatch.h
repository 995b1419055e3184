// SPDX-License-Identifier: GPL-3.0-or-later
// Guards one client connection ahead of the HTTP parser: it sees every byte the client sends first
// (HttpLimiter) and ends the connection with a refusal when a request goes over the limits, and it ends a
// connection on which the client has sent nothing for 10 s. Lives as a child of the socket; tells its
// owner when it goes.
#pragma once

#include "remote/HttpLimiter.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

class SocketWatch : public QObject
{
    Q_OBJECT
  public:
    static constexpr int IdleMs = 10000;

    // Must be made before anything else connects to the socket's readyRead.
    SocketWatch(QTcpSocket *socket, std::function<void()> onGone);
    ~SocketWatch() override;

  private:
    void check();
    void cutOff(HttpLimiter::Verdict verdict);

    QTcpSocket *m_socket;
    std::function<void()> m_onGone;
    HttpLimiter m_limiter;
    QTimer m_idle;
};
