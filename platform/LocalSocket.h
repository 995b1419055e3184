// Unix-domain stream sockets for the local message slots: a listening end that collects whole messages
// (what one client writes between connecting and closing) on the UI thread, and a sending end.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class LocalSocketServer
{
  public:
    using MessageHandler = std::function<void(const QByteArray &)>;

    // Messages longer than `maxMessage` bytes are dropped; every other one goes to `handler`.
    LocalSocketServer(qsizetype maxMessage, MessageHandler handler);
    ~LocalSocketServer();
    LocalSocketServer(const LocalSocketServer &) = delete;
    LocalSocketServer &operator=(const LocalSocketServer &) = delete;

    // Binds a socket that only this user may reach to `path` and listens on it. A file already there is
    // not replaced: the caller removes it once it knows that nobody owns it.
    bool listen(const QString &path);

  private:
    struct Client;

    void acceptClients();
    void readClient(Client *client);
    void dropClient(Client *client);

    qsizetype m_maxMessage;
    MessageHandler m_handler;
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::unique_ptr<Client>> m_clients;
};

// Connects to the socket at `path`, writes `text` and closes. False when nobody listens there or not
// all of it could be written within `waitMs` (a peer that stopped reading).
bool SendLocalSocketMessage(const QString &path, const QByteArray &text, int waitMs);
