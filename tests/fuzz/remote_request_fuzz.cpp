// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control's request checks on any input: the byte watch ahead of the HTTP parser (its verdict
// and the requests it finds must not depend on how the bytes are cut into reads) and the gate (only the
// offered commands ever go to the program; a refusal never carries one; a status stream opens only where
// one was asked for).
// Input: chunk size byte, raw connection bytes NUL listening address NUL method NUL path NUL query NUL cookie
// NUL csrf NUL api key NUL content type NUL body.
#include "FuzzInput.h"
#include "remote/HttpLimiter.h"
#include "remote/RequestGate.h"
#include "shared/RemoteSecrets.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QSet>

namespace {
void CheckLimiter(const QByteArray &bytes, qsizetype chunk)
{
    HttpLimiter whole, pieces;
    const HttpLimiter::Verdict once = whole.feed(bytes);
    HttpLimiter::Verdict cut = HttpLimiter::Verdict::Fine;
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        cut = pieces.feed(QByteArrayView(bytes).sliced(at, qMin(chunk, bytes.size() - at)));
    FuzzCheck(once == cut, "the verdict depends on how the bytes are cut");
    FuzzCheck(whole.headsEnded() == pieces.headsEnded() && whole.atBoundary() == pieces.atBoundary() &&
                  whole.waiting() == pieces.waiting(),
              "the requests found depend on how the bytes are cut");
    while (whole.waiting() > 0) {
        const HttpLimiter::Request a = whole.take(), b = pieces.take();
        FuzzCheck(a.bodyBytes == b.bodyBytes && a.closeAfter == b.closeAfter,
                  "a request's framing depends on how the bytes are cut");
    }
}

RequestGate &Gate()
{
    static RequestGate gate = [] {
        RemoteConfig config;
        config.apiKey = "00112233445566778899aabbccddeeff";
        config.passwordHash = RemoteSecrets::HashPassword(QStringLiteral("secret"), 1);
        return RequestGate(config, {{QStringLiteral("/index.html"), {"text/html", "<p>page</p>"}}});
    }();
    return gate;
}

// The listening address from rds.ini: what counts as local (no password needed) is a loopback address
// to Qt Network too.
void CheckAddress(const QByteArray &text)
{
    RemoteConfig config;
    config.address = QString::fromUtf8(text);
    if (!config.localOnly()) return;
    const QString trimmed = config.address.trimmed();
    FuzzCheck(trimmed.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                  QHostAddress(trimmed).isLoopback(),
              "an address taken for local that Qt Network does not read as loopback");
}

void CheckGate(FuzzInput &input, qint64 now)
{
    HttpCall call;
    call.method = input.field();
    call.path = QString::fromUtf8(input.field());
    call.query = QUrlQuery(QString::fromUtf8(input.field()));
    call.headers.emplaceBack("Cookie", input.field());
    call.headers.emplaceBack("X-CSRF-Token", input.field());
    call.headers.emplaceBack("X-Api-Key", input.field());
    call.headers.emplaceBack("Content-Type", input.field());
    call.body = input.rest();
    call.client = QStringLiteral("192.0.2.1");
    const GateReply reply = Gate().handle(call, now);
    static const QSet<QString> offered{"status", "send", "dps", "drt", "now-playing"};
    if (reply.stream.on) {
        FuzzCheck(reply.status == 200 && call.method == "GET" &&
                      (call.path == QLatin1String("/ui/events") || call.path == QLatin1String("/api/events")),
                  "a status stream not asked for");
        FuzzCheck(reply.command.isEmpty(), "a status stream carries a command");
    }
    if (reply.command.isEmpty()) return;
    FuzzCheck(reply.status == 200, "a refusal carries a command");
    FuzzCheck(offered.contains(reply.command.value(QLatin1String("cmd")).toString()),
              "a command not offered");
    const QString field = reply.command.value(QLatin1String("field")).toString();
    FuzzCheck(field.isEmpty() || QSet<QString>{"ta", "tp", "ps", "rt"}.contains(field),
              "a field not offered");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quiven.remote=false"));
    FuzzInput input(data, size);
    const qsizetype chunk = 1 + input.byte();
    CheckLimiter(input.field(), chunk);
    CheckAddress(input.field());
    static qint64 now = 0;
    now += 700;
    CheckGate(input, now);
    return 0;
}
