// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/LocalSocket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
constexpr int Backlog = 16;

// The address of `path`; false when the path does not fit into it.
bool makeAddress(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}
} // namespace

struct LocalSocketServer::Client
{
    int fd = -1;
    QByteArray text;
    std::unique_ptr<QSocketNotifier> notifier;
    QDeadlineTimer deadline;
};

LocalSocketServer::LocalSocketServer(qsizetype maxMessage, MessageHandler handler)
    : m_maxMessage(maxMessage), m_handler(std::move(handler)), m_lateClients(std::make_unique<QTimer>()),
      m_retry(std::make_unique<QTimer>())
{
    // Late clients are looked for a few times within their time limit.
    m_lateClients->setInterval(ClientTimeLimitMs / 6);
    QObject::connect(m_lateClients.get(), &QTimer::timeout, m_lateClients.get(),
                     [this] { dropLateClients(); });
    m_retry->setSingleShot(true);
    m_retry->setInterval(RetryMs);
    QObject::connect(m_retry.get(), &QTimer::timeout, m_retry.get(), [this] { followRoom(); });
}

LocalSocketServer::~LocalSocketServer()
{
    for (const auto &client : m_clients) {
        client->notifier.reset();
        ::close(client->fd);
    }
    m_notifier.reset();
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_path.constData());
}

bool LocalSocketServer::listen(const QString &path)
{
    if (m_fd >= 0) return false;
    const int fd = ListenLocalSocket(path, Backlog);
    if (fd < 0) return false;
    m_fd = fd;
    m_path = QFile::encodeName(path);
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { acceptClients(); });
    return true;
}

int ListenLocalSocket(const QString &path, int backlog)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address;
    if (!makeAddress(name, address)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Connecting needs write permission on the socket file; nobody can connect before listen().
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, backlog) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        errno = error;
        return -1;
    }
    return fd;
}

void LocalSocketServer::acceptClients()
{
    // At most MaxClients a turn of the event loop (also of clients that finish at once): whatever waits,
    // the loop serves the rest in between.
    for (int taken = 0; taken < MaxClients && int(m_clients.size()) < MaxClients && acceptClient(); ++taken) {
    }
    followRoom();
}

bool LocalSocketServer::acceptClient()
{
    int fd = -1;
    do
        fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Out of descriptors or memory, the waiting client stays queued and the socket stays readable:
        // try again later rather than at once.
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) m_retry->start();
        // A client that gave up while queued (ECONNABORTED) leaves the others for the next turn.
        return false;
    }
    auto client = std::make_unique<Client>();
    client->fd = fd;
    client->deadline = QDeadlineTimer(ClientTimeLimitMs);
    client->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    Client *raw = client.get();
    QObject::connect(raw->notifier.get(), &QSocketNotifier::activated, raw->notifier.get(),
                     [this, raw] { readClient(raw); });
    m_clients.push_back(std::move(client));
    if (!m_lateClients->isActive()) m_lateClients->start();
    // A client that has written and closed already is finished here, so that messages posted one after
    // the other arrive in that order.
    readClient(raw);
    return true;
}

void LocalSocketServer::followRoom()
{
    if (!m_notifier) return;
    m_notifier->setEnabled(int(m_clients.size()) < MaxClients && !m_retry->isActive());
}

void LocalSocketServer::dropLateClients()
{
    std::vector<Client *> late;
    for (const auto &client : m_clients)
        if (client->deadline.hasExpired()) late.push_back(client.get());
    for (Client *client : late)
        dropClient(client);
}

void LocalSocketServer::readClient(Client *client)
{
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(client->fd, buffer, sizeof buffer);
        if (count > 0) {
            client->text.append(buffer, count);
            if (client->text.size() > m_maxMessage) return dropClient(client);
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // The end of the message, or a broken connection, which delivers what came before it as well.
        const QByteArray text = std::move(client->text);
        dropClient(client);
        m_handler(text);
        return;
    }
}

void LocalSocketServer::dropClient(Client *client)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(),
                                    [client](const auto &entry) { return entry.get() == client; });
    if (found == m_clients.end()) return;
    std::unique_ptr<Client> owned = std::move(*found);
    m_clients.erase(found);
    // This may run inside the notifier's own signal: it is deleted once control is back in the loop.
    owned->notifier->setEnabled(false);
    owned->notifier.release()->deleteLater();
    ::close(owned->fd);
    if (m_clients.empty()) m_lateClients->stop();
    followRoom();
}

namespace {
// A blocking socket connected to `path`, or -1. On a Unix-domain socket the send time-out bounds a
// blocked connect() as well as every write; the receive time-out bounds every read.
int connectLocal(const QString &path, int waitMs)
{
    sockaddr_un address;
    if (!makeAddress(QFile::encodeName(path), address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const timeval limit{waitMs / 1000, (waitMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

bool sendAll(int fd, const QByteArray &text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t count = ::send(fd, text.constData() + done, size_t(text.size() - done), MSG_NOSIGNAL);
        if (count > 0)
            done += count;
        else if (count >= 0 || errno != EINTR)
            return false;
    }
    return true;
}
} // namespace

bool SendLocalSocketMessage(const QString &path, const QByteArray &text, int waitMs)
{
    const int fd = connectLocal(path, waitMs);
    if (fd < 0) return false;
    const bool sent = sendAll(fd, text);
    ::close(fd);
    return sent;
}

LocalAnswer AskLocalSocket(const QString &path, const QByteArray &request, int waitMs, QByteArray &answer)
{
    answer.clear();
    const int fd = connectLocal(path, waitMs);
    if (fd < 0)
        return errno == ENOENT || errno == ECONNREFUSED ? LocalAnswer::NotListening : LocalAnswer::Failed;
    // A server that turns the client away (too many clients) writes its answer and closes without reading
    // the request, so the write may fail: the answer is read all the same. Only a write that timed out
    // (a server that stopped reading) is not waited for again.
    bool ok = sendAll(fd, request) || (errno != EAGAIN && errno != EWOULDBLOCK);
    char buffer[4096];
    while (ok && !answer.contains('\n')) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0)
            answer.append(buffer, count);
        else
            ok = count < 0 && errno == EINTR;
    }
    ::close(fd);
    if (!answer.contains('\n')) return LocalAnswer::Failed;
    answer.truncate(answer.indexOf('\n'));
    return LocalAnswer::Answered;
}
