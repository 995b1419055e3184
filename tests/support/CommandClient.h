// SPDX-License-Identifier: GPL-3.0-or-later
// A client of the program's command socket for the tests: connects without blocking and waits for each
// answer while serving this process's events, so it works with the program in this process as well as
// with the real executable.
#pragma once

#include "shared/LocalSlot.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

class CommandClient
{
  public:
    static constexpr int WaitMs = 30000;

    // The socket of the running program (the slot name of this test).
    static QString socketPath() { return LocalSlotPath("Quiven") + QStringLiteral(".commands"); }

    CommandClient() = default;
    CommandClient(const CommandClient &) = delete;
    CommandClient &operator=(const CommandClient &) = delete;
    ~CommandClient() { close(); }

    // Connects (waiting for the socket to appear); false when nobody listens.
    bool connect(const QString &path = socketPath())
    {
        close();
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        return QTest::qWaitFor(
            [&] {
                m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                if (::connect(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0) return true;
                close();
                return false;
            },
            WaitMs);
    }
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        m_input.clear();
    }
    int fd() const { return m_fd; }

    // Writes all of `bytes`; false when the program closed the connection.
    bool write(const QByteArray &bytes)
    {
        qsizetype done = 0;
        return QTest::qWaitFor(
                   [&] {
                       const ssize_t count =
                           ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                       if (count > 0) done += count;
                       return done == bytes.size() || (count < 0 && errno != EAGAIN && errno != EINTR);
                   },
                   WaitMs) &&
               done == bytes.size();
    }
    // The next answer line (without "\n"); empty when none came or the connection ended first.
    QByteArray answerLine()
    {
        (void)QTest::qWaitFor(
            [&] {
                char buffer[4096];
                ssize_t count;
                while ((count = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                    m_input.append(buffer, count);
                return m_input.contains('\n') || count == 0;
            },
            WaitMs);
        const qsizetype end = m_input.indexOf('\n');
        if (end < 0) return {};
        const QByteArray line = m_input.left(end);
        m_input.remove(0, end + 1);
        return line;
    }
    // Whether the program has closed the connection (what it wrote before is read and dropped).
    bool closedByPeer()
    {
        return QTest::qWaitFor(
            [&] {
                char buffer[4096];
                ssize_t count;
                while ((count = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
                }
                return count == 0 || (count < 0 && errno == ECONNRESET);
            },
            WaitMs);
    }
    // Sends one request line and returns its answer as an object. A program that turned the client away
    // has closed the connection, but its answer is still there to read.
    QJsonObject ask(const QByteArray &request)
    {
        (void)write(request + '\n');
        return QJsonDocument::fromJson(answerLine()).object();
    }

  private:
    int m_fd = -1;
    QByteArray m_input;
};
