// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/CommandClient.h"

#include <QJsonDocument>

CommandClient::CommandClient(const QString &socketPath, QObject *parent) : QObject(parent), m_path(socketPath)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(TimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_socket.abort();
        failAll();
    });
    connect(&m_socket, &QLocalSocket::readyRead, this, &CommandClient::readAnswers);
    connect(&m_socket, &QLocalSocket::disconnected, this, &CommandClient::failAll);
    m_clock.start();
}

void CommandClient::send(const QJsonObject &command, Callback done)
{
    if (command.value(QLatin1String("cmd")).toString() == QLatin1String("status")) {
        askStatus(std::move(done));
        return;
    }
    // A change shows in the next status at once.
    m_statusTime = -1;
    sendLine(command, std::move(done));
}

void CommandClient::askStatus(Callback done)
{
    if (m_statusTime >= 0 && m_clock.elapsed() - m_statusTime < StatusReuseMs) {
        done(&m_status);
        return;
    }
    m_statusWaiters.push_back(std::move(done));
    if (m_statusWaiters.size() > 1) return;
    sendLine(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("status")}},
             [this](const QJsonObject *answer) {
                 if (answer && answer->value(QLatin1String("ok")).toBool()) {
                     m_status = *answer;
                     m_statusTime = m_clock.elapsed();
                 }
                 std::vector<Callback> waiters;
                 waiters.swap(m_statusWaiters);
                 for (const Callback &waiter : waiters)
                     waiter(answer);
             });
}

void CommandClient::sendLine(const QJsonObject &command, Callback done)
{
    if (m_waiting.size() >= size_t(MaxWaiting)) {
        done(nullptr);
        return;
    }
    if (m_socket.state() != QLocalSocket::ConnectedState) {
        m_socket.abort();
        m_socket.connectToServer(m_path);
        // A local socket connects at once or not at all.
        if (!m_socket.waitForConnected(1000)) {
            m_socket.abort();
            done(nullptr);
            return;
        }
    }
    m_socket.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    m_waiting.push_back(std::move(done));
    if (!m_timeout.isActive()) m_timeout.start();
}

void CommandClient::readAnswers()
{
    while (m_socket.canReadLine()) {
        // Sized to what is there: a buffer of the whole limit would be mapped and unmapped for each line.
        const QByteArray line = m_socket.readLine(qMin(m_socket.bytesAvailable(), MaxLineBytes) + 1);
        const QJsonObject answer = QJsonDocument::fromJson(line).object();
        if (m_waiting.empty()) continue;
        Callback done = std::move(m_waiting.front());
        m_waiting.pop_front();
        done(answer.isEmpty() ? nullptr : &answer);
    }
    if (m_socket.bytesAvailable() > MaxLineBytes) {
        m_socket.abort();
        failAll();
        return;
    }
    if (m_waiting.empty())
        m_timeout.stop();
    else
        m_timeout.start();
}

void CommandClient::failAll()
{
    m_timeout.stop();
    std::deque<Callback> waiting;
    waiting.swap(m_waiting);
    for (const Callback &done : waiting)
        done(nullptr);
}
