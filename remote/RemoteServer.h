// SPDX-License-Identifier: GPL-3.0-or-later
// quiven-remote's HTTP server: listens on the configured address (TLS when a certificate and key are
// set) behind the connection guard, hands every request to the RequestGate and passes the commands it
// allows to the program through the CommandClient, replying once the program has answered. The status
// streams it opens are kept by StatusStreams. Besides the default profile it may serve others, each with
// its own rights (RequestGate) and its own program's command socket.
#pragma once

#include "remote/CommandClient.h"
#include "remote/ConnectionGuard.h"
#include "remote/RequestGate.h"
#include "remote/StatusStreams.h"
#include "shared/RemoteConfig.h"

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <map>
#include <memory>

class SocketWatch;

class RemoteServer : public QAbstractHttpServer
{
    Q_OBJECT
  public:
    RemoteServer(const RemoteConfig &config, const QString &commandSocket, qint64 sessionIdleMs,
                 QObject *parent = nullptr);

    // Serves the profile `name` too: the password and API key of `rights`, the program at `commandSocket`.
    // Before start().
    void addProfile(const QString &name, const RemoteConfig &rights, const QString &commandSocket);
    QStringList profiles() const { return m_gate.profiles(); }

    // Starts listening; false, with `error` set, when the address is refused or cannot be served.
    bool start(QString *error);
    quint16 port() const { return m_port; }

  protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

  private:
    QTcpServer *makeServer(QString *error);
    void openStream(QTcpSocket *socket, SocketWatch *watch, int ticket, GateReply reply);

    RemoteConfig m_config;
    RequestGate m_gate;
    // By the profile's name ("": the default one).
    std::map<QString, std::unique_ptr<CommandClient>> m_clients;
    ConnectionGuard m_guard;
    StatusStreams m_streams;
    QElapsedTimer m_clock;
    quint16 m_port = 0;
};
