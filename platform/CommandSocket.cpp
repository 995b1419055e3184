// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandSocket.h"

#include "platform/LocalSocket.h"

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
    // The rest of a line that was too long is being skipped up to its "\n".
    bool skipping = false;
    // The client closed its end: it gets what waits for it, then it is dropped.
    bool finished = false;
    QByteArray output;
    std::unique_ptr<QSocketNotifier> reader;
    std::unique_ptr<QSocketNotifier> writer;
};

CommandSocketServer::CommandSocketServer(LineHandler handler, ErrorLine errorLine)
    : m_handler(std::move(handler)), m_errorLine(std::move(errorLine))
{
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
        if (int(m_clients.size()) >= MaxClients) {
            refuseClient(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->reader = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        client->writer = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        client->writer->setEnabled(false);
        Client *raw = client.get();
        QObject::connect(raw->reader.get(), &QSocketNotifier::activated, raw->reader.get(),
                         [this, raw] { readClient(raw); });
        QObject::connect(raw->writer.get(), &QSocketNotifier::activated, raw->writer.get(),
                         [this, raw] { writeClient(raw); });
        m_clients.push_back(std::move(client));
    }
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
    qsizetype taken = 0;
    while (taken < ReadPerTurn) {
        const ssize_t count = ::read(client->fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (count <= 0) {
            // The end of the requests (or a broken connection): the answers still go out.
            client->finished = true;
            client->reader->setEnabled(false);
            break;
        }
        taken += count;
        client->input.append(buffer, count);
        if (!answerLines(client)) return;
    }
    if (client->finished && client->output.isEmpty()) dropClient(client);
}

bool CommandSocketServer::answerLines(Client *client)
{
    qsizetype start = 0;
    for (qsizetype end; (end = client->input.indexOf('\n', start)) >= 0; start = end + 1) {
        const bool skipped = client->skipping;
        client->skipping = false;
        if (skipped) continue;
        const qsizetype length = end - start;
        const QByteArray line = client->input.mid(start, length);
        const QByteArray reply =
            length > MaxLine ? m_errorLine(QString::fromLatin1(LineTooLong)) : m_handler(line);
        if (!answer(client, reply)) return false;
    }
    client->input.remove(0, start);
    if (client->input.size() > MaxLine) {
        client->input.clear();
        if (!client->skipping && !answer(client, m_errorLine(QString::fromLatin1(LineTooLong)))) return false;
        client->skipping = true;
    }
    if (client->skipping) client->input.clear();
    return true;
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
    if (client->finished && client->output.isEmpty()) {
        dropClient(client);
        return false;
    }
    return true;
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
