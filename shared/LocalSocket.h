// SPDX-License-Identifier: GPL-3.0-or-later
// Unix-domain stream sockets for the local message slots: a listening end that collects whole messages
// (what one client writes between connecting and closing) on the UI thread, and a sending end.
//
// The listening end holds at most MaxClients connections at a time; further ones wait in the socket's
// queue until a place is free. A client that has not finished its message ClientTimeLimitMs after it was
// taken on (idle, or writing slowly) is dropped unread. When the process runs out of descriptors, taking
// on waits RetryMs instead of trying again at once, so the event loop is never kept busy by it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

class LocalSocketServer
{
  public:
    using MessageHandler = std::function<void(const QByteArray &)>;

    static constexpr int MaxClients = 16;
    static constexpr int ClientTimeLimitMs = 3000;
    static constexpr int RetryMs = 1000;

    // Messages longer than `maxMessage` bytes are dropped; every other one goes to `handler`.
    LocalSocketServer(qsizetype maxMessage, MessageHandler handler);
    ~LocalSocketServer();
    LocalSocketServer(const LocalSocketServer &) = delete;
    LocalSocketServer &operator=(const LocalSocketServer &) = delete;

    // Binds a socket that only this user may reach to `path` and listens on it. A file already there is
    // not replaced: the caller removes it once it knows that nobody owns it. On failure errno tells why.
    bool listen(const QString &path);

  private:
    struct Client;

    void acceptClients();
    // Takes on one waiting client; false when none could be taken on now.
    bool acceptClient();
    void readClient(Client *client);
    void dropClient(Client *client);
    void dropLateClients();
    // Accepting goes on while there is room for a client.
    void followRoom();

    qsizetype m_maxMessage;
    MessageHandler m_handler;
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_lateClients;
    std::unique_ptr<QTimer> m_retry;
    std::vector<std::unique_ptr<Client>> m_clients;
};

// A non-blocking Unix-domain socket bound to `path` and listening, which only this user may reach (the
// rights are set before it listens): its descriptor, or -1 with errno telling why. A file already there
// is not replaced.
int ListenLocalSocket(const QString &path, int backlog);

// Connects to the socket at `path`, writes `text` and closes. False when nobody listens there or not
// all of it could be written within `waitMs` (a peer that stopped reading).
bool SendLocalSocketMessage(const QString &path, const QByteArray &text, int waitMs);

// The answer of a request to the socket at `path`.
enum class LocalAnswer { Answered, NotListening, Failed };
// Connects to the socket at `path`, writes `request` and reads up to the first "\n" of the answer (kept in
// `answer`, without it), all within about `waitMs`. An answer written before the server closed is read
// also when the request could not be written (a server that turned the client away).
LocalAnswer AskLocalSocket(const QString &path, const QByteArray &request, int waitMs, QByteArray &answer);
