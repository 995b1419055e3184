// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's connection handling on any bytes, over a real loopback connection: the byte watch
// (SocketWatch, HttpLimiter) in front of Qt's HTTP parser, with the bytes written in pieces (one request
// over many reads, several requests in one). Whatever the client sends, the parser hands over no request
// the watch did not count, each with the body length the watch framed, and every request the watch passed
// whole is handed over unless the watch refused the connection.
// Input: piece size byte, then the bytes of the connection.
#include "FuzzInput.h"
#include "remote/ConnectionGuard.h"
#include "remote/GuardedServer.h"
#include "remote/HttpLimiter.h"
#include "remote/SocketWatch.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <memory>
#include <vector>

namespace {
// Answers every request "ok" through the watch, as quiven-remote's server does, and notes its body length.
class RecordingServer : public QAbstractHttpServer
{
  public:
    std::vector<qint64> bodies;

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        SocketWatch *watch = SocketWatch::Of(socket);
        FuzzCheck(watch != nullptr, "a request on a connection without a watch");
        bodies.push_back(request.body().size());
        GateReply reply;
        reply.body = "ok";
        watch->answer(watch->openAnswer(), reply);
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

struct Harness
{
    ConnectionGuard guard;
    RecordingServer server;
    quint16 port = 0;

    Harness()
    {
        auto *listener = new GuardedServer<QTcpServer>(&guard, &server);
        FuzzCheck(listener->listen(QHostAddress::LocalHost, 0), "cannot listen on loopback");
        port = listener->serverPort();
        server.bind(listener);
    }
};

Harness &Setup()
{
    static int argc = 1;
    static char name[] = "remote_pipeline_fuzz";
    static char *argv[] = {name, nullptr};
    // The replay program brings its own application.
    static const std::unique_ptr<QCoreApplication> app(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
    QLoggingCategory::setFilterRules(QStringLiteral("quiven.remote=false\nqt.*=false"));
    static Harness harness;
    return harness;
}

// Runs the event loop until `done` or `ms` passed.
template <class Done> void Spin(Done done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QCoreApplication::processEvents();
        if (!done()) QThread::usleep(50);
    }
}

// A few turns of the event loop: what was written on loopback has been read at the other end.
void Turns(int count = 3)
{
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents();
}

struct Expected
{
    HttpLimiter::Verdict verdict;
    std::vector<qint64> bodies;
    // The last of them ends the connection (HTTP/1.0, "Connection: close").
    bool closes = false;
};

Expected Frame(const QByteArray &bytes)
{
    HttpLimiter limiter;
    Expected expected{limiter.feed(bytes), {}};
    // A request whose body has not all come is not handed over.
    const qsizetype whole = limiter.waiting() - (limiter.inBody() ? 1 : 0);
    while (qsizetype(expected.bodies.size()) < whole && !expected.closes) {
        const HttpLimiter::Request request = limiter.take();
        expected.bodies.push_back(request.bodyBytes);
        expected.closes = request.closeAfter;
    }
    return expected;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &harness = Setup();
    FuzzInput input(data, size);
    const qsizetype pieceByte = 1 + input.byte();
    const QByteArray bytes = input.rest();
    const Expected expected = Frame(bytes);
    // At most 16 writes, so that an input costs a few milliseconds.
    const qsizetype piece = qMax(pieceByte, (bytes.size() + 15) / 16);

    Spin([&] { return harness.guard.count() == 0; }, 1000);
    harness.server.bodies.clear();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, harness.port);
    Spin([&] { return client.state() == QAbstractSocket::ConnectedState; }, 1000);
    // Each piece goes out at once, not held back for the acknowledgement of the one before.
    client.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QByteArray answers;
    for (qsizetype at = 0; at < bytes.size() && client.state() == QAbstractSocket::ConnectedState;
         at += piece) {
        client.write(bytes.mid(at, piece));
        client.flush();
        Turns(2);
        answers += client.readAll();
    }
    const auto &handled = harness.server.bodies;
    const auto finished = [&] {
        answers += client.readAll();
        return client.state() != QAbstractSocket::ConnectedState || handled.size() >= expected.bodies.size();
    };
    Spin(finished, 300);
    Turns(); // room for a request too many
    answers += client.readAll();
    const bool refused = answers.contains("HTTP/1.1 4") || answers.contains("HTTP/1.1 5");
    const bool closed = client.state() != QAbstractSocket::ConnectedState;
    client.abort();

    FuzzCheck(handled.size() <= expected.bodies.size(),
              "the parser handed over a request the watch did not count");
    for (size_t i = 0; i < handled.size(); ++i)
        FuzzCheck(handled[i] == expected.bodies[i], "the parser framed a body otherwise than the watch");
    if (expected.verdict == HttpLimiter::Verdict::Fine && !refused) {
        FuzzCheck(handled.size() == expected.bodies.size(), "a request the watch passed was not handed over");
        FuzzCheck(closed == expected.closes, "the connection ended without a refusal, or was not ended");
    }
    if (expected.verdict != HttpLimiter::Verdict::Fine && !expected.closes)
        FuzzCheck(refused || !closed, "the connection ended without its refusal");
    return 0;
}
