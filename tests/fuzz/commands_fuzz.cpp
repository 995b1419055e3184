// SPDX-License-Identifier: GPL-3.0-or-later
// Request lines of the command socket: checked by the protocol, and a good one carried out by the command
// server. Every line gets exactly one answer line, a JSON object with "ok"; a refused request fires
// nothing; a good one is done (unless it needs the link, or is a static PS for a model without one) and
// fires at most one page input. Input: the request line; the model takes a static PS when its length is
// even.
#include "FuzzInput.h"
#include "schemes/commands/CommandServer.h"
#include "support/Recorder.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzRuntime();
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(size));
    const CommandProtocol::Parsed parsed = CommandProtocol::Parse(line);
    // A refused request is logged by the server: only the good ones go through it, to keep the run quiet.
    static TCommandServer server;
    static Recorder fired;
    static Recorder model;
    static const bool wired = [] {
        for (uint16_t i = 0; i < TCommandServer::OutputCount; ++i)
            server.onEvent[i] = Recorder::input(&fired, i);
        server.dtValue[TCommandServer::StaticPsOffered] = Recorder::answer(&model);
        return true;
    }();
    (void)wired;
    fired.entries.clear();
    const bool staticPs = size % 2 == 0;
    model.answers[0] = IntegerData(staticPs ? 1 : 0);
    const QByteArray answer =
        parsed.ok() ? server.answer(line) : CommandProtocol::ErrorAnswer(parsed.error, parsed.request.id);

    FuzzCheck(answer.endsWith('\n') && answer.count('\n') == 1, "one answer line");
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &problem);
    FuzzCheck(problem.error == QJsonParseError::NoError && document.isObject(),
              "the answer is a JSON object");
    const QJsonObject object = document.object();
    const bool done = object.value(QStringLiteral("ok")).toBool();
    FuzzCheck(!done || parsed.ok(), "only a good request is done");
    // A good request is refused only when it needs the link (there is none here), or when it is a static
    // PS and the model has none.
    const QString error = object.value(QStringLiteral("error")).toString();
    const bool noStaticPs = !staticPs && parsed.request.command == CommandProtocol::Command::Send &&
                            parsed.request.field == CommandProtocol::FieldNamed("ps") &&
                            error.startsWith(QStringLiteral("ps: "));
    FuzzCheck(done || !parsed.ok() || error == QLatin1String(TCommandServer::SwitchNeedsLink) || noStaticPs,
              "a good request is done");
    FuzzCheck(done || !object.value(QStringLiteral("error")).toString().isEmpty(), "an error says why");
    FuzzCheck(fired.entries.size() <= (done ? 1u : 0u), "at most one page input, none for a refusal");
    return 0;
}
