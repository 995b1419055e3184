// SPDX-License-Identifier: GPL-3.0-or-later
// quiven-remote's one connection to the program's command socket: sends one command a line and hands
// each answer to the caller that asked, in order. Connects when needed; when the program is not running,
// stops answering (5 s) or sends a line over 1 MiB, every waiting caller hears "no answer" (null).
// Status requests that come within 250 ms of an answer share it, and those that come while one is on its
// way wait for it: a hundred pages polling cost the program a few status answers a second.
#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class CommandClient : public QObject
{
    Q_OBJECT
  public:
    using Callback = std::function<void(const QJsonObject *answer)>;
    static constexpr int TimeoutMs = 5000, StatusReuseMs = 250;
    static constexpr int MaxWaiting = 256;
    static constexpr qint64 MaxLineBytes = 1 << 20;

    explicit CommandClient(const QString &socketPath, QObject *parent = nullptr);

    // Sends `command`; `done` gets the answer, or null when there is none.
    void send(const QJsonObject &command, Callback done);
    // Asks for the status: answers within StatusReuseMs of each other are shared, as above.
    void askStatus(Callback done);

  private:
    void sendLine(const QJsonObject &command, Callback done);
    void readAnswers();
    void failAll();

    QString m_path;
    QLocalSocket m_socket;
    std::deque<Callback> m_waiting;
    QTimer m_timeout;
    QElapsedTimer m_clock;
    QJsonObject m_status;
    qint64 m_statusTime = -1;
    std::vector<Callback> m_statusWaiters;
};
