// SPDX-License-Identifier: GPL-3.0-or-later
// The listening end of the command socket: a Unix-domain stream socket that only this user may reach,
// served on the UI thread. Each client writes request lines ("\n" ends one) and reads one answer line for
// each, in the order of the requests; the handler builds the answer of a line.
//
// Bounded whatever the clients do: a line longer than MaxLine bytes is answered with LineTooLong and the
// rest of it is skipped; at most MaxClients clients at once (a further one gets TooManyClients if that can
// be written at once, and is closed); answers are written without blocking, and a client with more than
// MaxQueued bytes of answers waiting (it stopped reading) is dropped. Each turn of the event loop reads at
// most ReadPerTurn bytes from a client, so one busy client cannot hold up the window.
#pragma once

#include <QByteArray>
#include <QString>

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
    static constexpr qsizetype ReadPerTurn = 64 * 1024;
    static constexpr const char *LineTooLong = "request line too long";
    static constexpr const char *TooManyClients = "too many clients";

    CommandSocketServer(LineHandler handler, ErrorLine errorLine);
    ~CommandSocketServer();
    CommandSocketServer(const CommandSocketServer &) = delete;
    CommandSocketServer &operator=(const CommandSocketServer &) = delete;

    // Listens at `path` (a file there is not replaced); false with errno on failure.
    bool listen(const QString &path);
    int clientCount() const { return int(m_clients.size()); }

  private:
    struct Client;

    void acceptClients();
    void refuseClient(int fd);
    void readClient(Client *client);
    // Answers every whole line of the client's input; false when the client was dropped meanwhile.
    bool answerLines(Client *client);
    bool answer(Client *client, const QByteArray &line);
    // Writes what waits for the client; false when it was dropped.
    bool writeClient(Client *client);
    void dropClient(Client *client);

    LineHandler m_handler;
    ErrorLine m_errorLine;
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<std::unique_ptr<Client>> m_clients;
};
