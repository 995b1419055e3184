// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of the command socket: a Unix-domain stream socket that only this user may reach,
// served on the UI thread. Each client writes request lines ("\n" ends one) and reads one answer line for
// each, in the order of the requests; the handler builds the answer of a line.
//
// Bounded whatever the clients do:
// - a line longer than MaxLine bytes is answered with LineTooLong and the rest of it is skipped;
// - at most MaxClients clients at once. When all places are taken, a client that has hung up (owed
//   nothing, its end not read yet) or else the client that has waited longest without a request (at
//   least EvictIdleMs, with nothing on its way in or out) is closed to make room for the new one; when
//   there is none, the new one gets TooManyClients and is closed;
// - a client that has sent no whole request for IdleLimitMs (connected and silent, or stuck in the middle
//   of a line) is closed;
// - answers are written without blocking, and a client with more than MaxQueued bytes of answers waiting
//   (it stopped reading) is dropped;
// - the requests are answered in turns of the event loop that take at most about TurnBudgetMs, one line
//   of each client with requests waiting in turn; what is left waits for the next turn, and a client
//   with more than MaxLine bytes waiting is not read meanwhile. So one client's burst neither holds up
//   the window nor the other clients.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;

class CommandSocketServer
{
  public:
    // The answer line (with its "\n") of one request line (without it).
    using LineHandler = std::function<QByteArray(const QByteArray &)>;
    // The answer line of a refusal by the server itself (with its "\n").
    using ErrorLine = std::function<QByteArray(const QString &)>;

    static constexpr int MaxClients = 32;
    static constexpr qsizetype MaxLine = 64 * 1024;
    static constexpr qsizetype MaxQueued = 1024 * 1024;
    static constexpr int TurnBudgetMs = 5;
    static constexpr int IdleLimitMs = 60 * 1000;
    static constexpr int EvictIdleMs = 5000;
    static constexpr const char *LineTooLong = "request line too long";
    static constexpr const char *TooManyClients = "too many clients";

    CommandSocketServer(LineHandler handler, ErrorLine errorLine);
    ~CommandSocketServer();
    CommandSocketServer(const CommandSocketServer &) = delete;
    CommandSocketServer &operator=(const CommandSocketServer &) = delete;

    // Listens at `path` (a file there is not replaced); false with errno on failure.
    bool listen(const QString &path);
    int clientCount() const { return int(m_clients.size()); }
    // Another idle limit than IdleLimitMs (tests).
    void setIdleLimit(int ms);

  private:
    struct Client;

    void acceptClients();
    void takeOn(int fd);
    // Closes the client that has waited longest without a request, if one may go; false when none.
    bool evictIdleClient();
    void refuseClient(int fd);
    void readClient(Client *client);
    // Answers waiting lines, a turn's worth; the rest is left for the next turn.
    void serveTurn();
    // Answers the client's next waiting line, if any; false when it has none or was dropped.
    bool answerNextLine(Client *client);
    bool hasLine(const Client *client) const;
    bool answer(Client *client, const QByteArray &line);
    // Writes what waits for the client; false when it was dropped.
    bool writeClient(Client *client);
    // Drops a client whose requests have all been answered after it closed its end; reads again from a
    // client whose backlog went down. False when it was dropped.
    bool followClient(Client *client);
    void closeIdleClients();
    bool holds(const Client *client) const;
    void dropClient(Client *client);

    LineHandler m_handler;
    ErrorLine m_errorLine;
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::unique_ptr<Client>> m_clients;
    QElapsedTimer m_clock;
    QTimer m_turn;
    QTimer m_idleCheck;
    int m_idleLimitMs = IdleLimitMs;
    // Where the next turn starts, so that every client gets its turn first in its turn.
    size_t m_nextClient = 0;
};
