// SPDX-License-Identifier: GPL-3.0-or-later
// Request lines of the command socket: checked by the protocol, and a good one carried out by the command
// server. Every line gets exactly one answer line, a JSON object with "ok"; a refused request fires
// nothing; a good one fires at most one page input. Input: the request line.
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
    static const bool wired = [] {
        for (uint16_t i = 0; i < TCommandServer::OutputCount; ++i)
            server.onEvent[i] = Recorder::input(&fired, i);
        return true;
    }();
    (void)wired;
    fired.entries.clear();
    const QByteArray answer =
        parsed.ok() ? server.answer(line) : CommandProtocol::ErrorAnswer(parsed.error, parsed.request.id);

    FuzzCheck(answer.endsWith('\n') && answer.count('\n') == 1, "one answer line");
    QJsonParseError problem;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &problem);
    FuzzCheck(problem.error == QJsonParseError::NoError && document.isObject(), "the answer is a JSON object");
    const QJsonObject object = document.object();
    FuzzCheck(object.value(QStringLiteral("ok")).toBool() == parsed.ok(), "ok says whether it was done");
    FuzzCheck(parsed.ok() || !object.value(QStringLiteral("error")).toString().isEmpty(), "an error says why");
    FuzzCheck(fired.entries.size() <= 1, "at most one page input per request");
    return 0;
}
