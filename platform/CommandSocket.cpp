// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandSocket.h"

#include "shared/LocalSocket.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int Backlog = 64;
} // namespace

struct CommandSocketServer::Client
{
    int fd = -1;
    QByteArray input;
    // The bytes of `input` already answered (removed at the end of a turn).
    qsizetype consumed = 0;
    // The rest of a line that was too long is being skipped up to its "\n".
    bool skipping = false;
    // The client closed its end: it gets what waits for it, then it is dropped.
    bool finished = false;
    // When it connected or sent its last whole request (the server's clock).
    qint64 lastRequestMs = 0;
    QByteArray output;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;

    qsizetype backlog() const { return input.size() - consumed; }
};

CommandSocketServer::CommandSocketServer(LineHandler handler, ErrorLine errorLine)
    : m_handler(std::move(handler)), m_errorLine(std::move(errorLine))
{
    m_clock.start();
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    QObject::connect(&m_turn, &QTimer::timeout, &m_turn, [this] { serveTurn(); });
    setIdleLimit(IdleLimitMs);
    QObject::connect(&m_idleCheck, &QTimer::timeout, &m_idleCheck, [this] { closeIdleClients(); });
}

CommandSocketServer::~CommandSocketServer()
{
    for (const auto &client : m_clients) {
        client->reader.reset();
        client->writer.reset();
        ::close(client->fd);
    }
    m_notifier.reset();
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_path.constData());
}

void CommandSocketServer::setIdleLimit(int ms)
{
    m_idleLimitMs = ms;
    // Looked for a few times within the limit, at least every 10 s.
    m_idleCheck.setInterval(std::clamp(ms / 6, 1, 10000));
}

bool CommandSocketServer::listen(const QString &path)
{
    if (m_fd >= 0) return false;
    m_fd = ListenLocalSocket(path, Backlog);
    if (m_fd < 0) return false;
    m_path = QFile::encodeName(path);
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { acceptClients(); });
    return true;
}

void CommandSocketServer::acceptClients()
{
    // A bounded number a turn: whatever waits, the loop serves the rest in between.
    for (int taken = 0; taken < Backlog; ++taken) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        if (int(m_clients.size()) >= MaxClients && !evictIdleClient())
            refuseClient(fd);
        else
            takeOn(fd);
    }
}

void CommandSocketServer::takeOn(int fd)
{
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->lastRequestMs = m_clock.elapsed();
    client->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    client->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    client->writer->setEnabled(false);
    Client *raw = client.get();
    QObject::connect(raw->reader.get(), &QSocketNotifier::activated, raw->reader.get(),
                     [this, raw] { readClient(raw); });
    QObject::connect(raw->writer.get(), &QSocketNotifier::activated, raw->writer.get(),
                     [this, raw] { writeClient(raw); });
    m_clients.push_back(std::move(client));
    if (!m_idleCheck.isActive()) m_idleCheck.start();
}

bool CommandSocketServer::evictIdleClient()
{
    const qint64 now = m_clock.elapsed();
    Client *oldest = nullptr;
    for (const auto &client : m_clients) {
        if (client->backlog() > 0 || client->skipping || !client->output.isEmpty() || client->finished)
            continue;
        // A request already on its way (not read yet) is not lost for the room; a client that has hung
        // up (its end not read yet by the loop, which may come to it after this new one) holds none.
        char byte;
        const ssize_t peeked = ::recv(client->fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        if (peeked == 0) {
            dropClient(client.get());
            return true;
        }
        if (peeked > 0 || now - client->lastRequestMs < EvictIdleMs) continue;
        if (!oldest || client->lastRequestMs < oldest->lastRequestMs) oldest = client.get();
    }
    if (!oldest) return false;
    dropClient(oldest);
    return true;
}

void CommandSocketServer::refuseClient(int fd)
{
    const QByteArray line = m_errorLine(QString::fromLatin1(TooManyClients));
    [[maybe_unused]] const ssize_t written = ::send(fd, line.constData(), size_t(line.size()), MSG_NOSIGNAL);
    ::close(fd);
}

void CommandSocketServer::readClient(Client *client)
{
    char buffer[16384];
    // Enough for a whole line of the longest kind, or to tell that it is too long.
    while (client->backlog() <= MaxLine) {
        const ssize_t count = ::read(client->fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count <= 0) {
            // The end of the requests (or a broken connection): the answers still go out.
            client->finished = true;
            break;
        }
        client->input.append(buffer, count);
    }
    // Not read again before its backlog went down (or at all once it has finished).
    client->reader->setEnabled(!client->finished && client->backlog() <= MaxLine);
    if (!m_turn.isActive()) m_turn.start();
}

void CommandSocketServer::serveTurn()
{
    const qint64 end = m_clock.elapsed() + TurnBudgetMs;
    bool more = true;
    while (more && m_clock.elapsed() < end) {
        more = false;
        // One line of each client in turn, starting with the one after the last served.
        std::vector<Client *> turn;
        for (size_t i = 0; i < m_clients.size(); ++i)
            turn.push_back(m_clients[(m_nextClient + i) % m_clients.size()].get());
        for (size_t i = 0; i < turn.size() && m_clock.elapsed() < end; ++i) {
            if (!holds(turn[i])) continue;
            if (answerNextLine(turn[i])) more = true;
            m_nextClient += 1;
        }
    }
    std::vector<Client *> all;
    for (const auto &client : m_clients)
        all.push_back(client.get());
    bool waiting = false;
    for (Client *client : all) {
        client->input.remove(0, client->consumed);
        client->consumed = 0;
        if (followClient(client) && hasLine(client)) waiting = true;
    }
    // What is left waits for the next turn of the event loop.
    if (waiting) m_turn.start();
}

bool CommandSocketServer::hasLine(const Client *client) const
{
    if (client->skipping) return client->backlog() > 0;
    return client->input.indexOf('\n', client->consumed) >= 0 || client->backlog() > MaxLine;
}

bool CommandSocketServer::answerNextLine(Client *client)
{
    for (;;) {
        const qsizetype end = client->input.indexOf('\n', client->consumed);
        if (client->skipping) {
            // The rest of a line too long, refused already: dropped as it comes, up to its end.
            client->consumed = end < 0 ? client->input.size() : end + 1;
            if (end < 0) return false;
            client->skipping = false;
            continue;
        }
        if (end < 0) {
            if (client->backlog() <= MaxLine) return false;
            client->consumed = client->input.size();
            client->skipping = true;
            client->lastRequestMs = m_clock.elapsed();
            return answer(client, m_errorLine(QString::fromLatin1(LineTooLong)));
        }
        const qsizetype start = client->consumed;
        client->consumed = end + 1;
        client->lastRequestMs = m_clock.elapsed();
        const qsizetype length = end - start;
        return answer(client, length > MaxLine ? m_errorLine(QString::fromLatin1(LineTooLong))
                                               : m_handler(client->input.mid(start, length)));
    }
}

bool CommandSocketServer::answer(Client *client, const QByteArray &line)
{
    client->output.append(line);
    if (client->output.size() > MaxQueued) {
        dropClient(client);
        return false;
    }
    // Answers wait while earlier ones do; the write notifier sends them on.
    return client->writer->isEnabled() || writeClient(client);
}

bool CommandSocketServer::writeClient(Client *client)
{
    while (!client->output.isEmpty()) {
        const ssize_t count =
            ::send(client->fd, client->output.constData(), size_t(client->output.size()), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count <= 0) {
            dropClient(client);
            return false;
        }
        client->output.remove(0, count);
    }
    client->writer->setEnabled(!client->output.isEmpty());
    return followClient(client);
}

bool CommandSocketServer::followClient(Client *client)
{
    if (client->finished && client->output.isEmpty() && !hasLine(client)) {
        dropClient(client);
        return false;
    }
    if (!client->finished && client->backlog() <= MaxLine) client->reader->setEnabled(true);
    return true;
}

void CommandSocketServer::closeIdleClients()
{
    const qint64 now = m_clock.elapsed();
    std::vector<Client *> idle;
    for (const auto &client : m_clients)
        if (now - client->lastRequestMs >= m_idleLimitMs) idle.push_back(client.get());
    for (Client *client : idle)
        dropClient(client);
    if (m_clients.empty()) m_idleCheck.stop();
}

bool CommandSocketServer::holds(const Client *client) const
{
    return std::any_of(m_clients.begin(), m_clients.end(),
                       [client](const auto &entry) { return entry.get() == client; });
}

void CommandSocketServer::dropClient(Client *client)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(),
                                    [client](const auto &entry) { return entry.get() == client; });
    if (found == m_clients.end()) return;
    std::unique_ptr<Client> owned = std::move(*found);
    m_clients.erase(found);
    // This may run inside a notifier's own signal: they are deleted once control is back in the loop.
    for (auto *notifier : {&owned->reader, &owned->writer}) {
        (*notifier)->setEnabled(false);
        notifier->release()->deleteLater();
    }
    ::close(owned->fd);
}
