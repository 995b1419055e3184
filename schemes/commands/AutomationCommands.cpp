// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/AutomationCommands.h"

#include "runtime/RefusalLog.h"
#include "schemes/connection/DeviceModels.h"
#include "shared/Codepage.h"
#include "shared/UecpMessages.h"

#include <QStringList>

#include <cmath>

using AsciiCommands::Request;
using AsciiCommands::Target;
using CommandProtocol::Field;
using CommandProtocol::FieldNamed;
using CommandProtocol::Kind;
using CommandProtocol::RowOf;

namespace {
constexpr Field Pi = FieldNamed("pi"), Ps = FieldNamed("ps"), Rt = FieldNamed("rt"), Pty = FieldNamed("pty"),
                Di = FieldNamed("di"), Tp = FieldNamed("tp"), Ta = FieldNamed("ta"), Ms = FieldNamed("ms"),
                Ct = FieldNamed("ct"), Drt = FieldNamed("drt");

// The worse of two answers: a text both cut and kept is done in part.
AsciiCommands::Answer worse(AsciiCommands::Answer a, AsciiCommands::Answer b)
{
    using A = AsciiCommands::Answer;
    for (A answer : {A::Unknown, A::Invalid, A::InPart})
        if (a == answer || b == answer) return answer;
    return A::Done;
}

TDeviceModels::Offer offerOf(TCommandServer &server)
{
    return TDeviceModels::OfferOf(server.number(TCommandServer::DeviceIndex));
}
} // namespace

AutomationCommands::AutomationCommands(TCommandServer &server, RefusalLog &refusals)
    : m_server(server), m_refusals(refusals)
{
}

QByteArray AutomationCommands::answer(const AsciiCommands::Parsed &parsed)
{
    const Request &request = parsed.request;
    if (request.query) return AsciiCommands::QueryAnswer(request, onAir(request.command->field));
    return AsciiCommands::AnswerLine(carryOut(request, parsed.answer));
}

AutomationCommands::Answer AutomationCommands::carryOut(const Request &request, Answer parsed)
{
    if (request.command->dynamic && dynamicOn(*request.command->dynamic)) return title(request.given);
    switch (request.command->target) {
    case Target::ScrollingPs:
        return ps(request.text, parsed);
    case Target::Af:
        return frequencies(request.af);
    case Target::Field:
        break;
    }
    const Field target = request.command->field;
    if (target == Ps) return ps(request.text, parsed);
    if (target == Rt) return radioText(request.text, parsed);
    if (target == Ct) {
        // A setting: the clock time goes out each minute while the link is up.
        m_server.fire(uint16_t(Ct), IntegerData(request.number));
        return parsed;
    }
    const Kind kind = RowOf(target).kind;
    return field(target, kind == Kind::Pi ? StringData(request.text) : IntegerData(request.number), parsed);
}

AutomationCommands::Answer AutomationCommands::ps(const QByteArray &text, Answer parsed)
{
    const TDeviceModels::Offer offer = offerOf(m_server);
    const qsizetype length = offer.staticPs ? CommandProtocol::PsLength : offer.scrollingPsLength;
    if (text.size() > length) parsed = Answer::InPart;
    if (offer.staticPs) return field(Ps, StringData(text.left(length)), parsed);
    return sent(TCommandServer::ScrollingPsOutput, StringData(text.left(length)), parsed);
}

AutomationCommands::Answer AutomationCommands::radioText(const QByteArray &text, Answer parsed)
{
    const qsizetype length = offerOf(m_server).rtLength;
    if (text.size() > length) parsed = Answer::InPart;
    return field(Rt, StringData(text.left(length)), parsed);
}

AutomationCommands::Answer AutomationCommands::frequencies(const QList<uint8_t> &codes)
{
    if (!offerOf(m_server).af) {
        m_refusals.refused("no AF list", "the chosen model takes no AF list");
        return Answer::Invalid;
    }
    QByteArrayList list;
    for (uint8_t code : codes)
        list.append(QByteArray::number(code));
    return sent(TCommandServer::AfOutput, StringData(list.join(',')), Answer::Done);
}

AutomationCommands::Answer AutomationCommands::title(const QString &given)
{
    m_server.pushTitle(given);
    if (m_server.flag(TCommandServer::TitleShown)) return Answer::InPart;
    m_refusals.refused("title not shown", TCommandServer::TitleNotShown);
    return Answer::Invalid;
}

AutomationCommands::Answer AutomationCommands::field(Field target, TData value, Answer parsed)
{
    return sent(uint16_t(target), value, parsed);
}

AutomationCommands::Answer AutomationCommands::sent(uint16_t output, TData value, Answer parsed)
{
    const TCommandServer::Outcome outcome = m_server.fire(output, value);
    if (outcome.kept > 0) return worse(parsed, Answer::InPart);
    if (outcome.written > 0) return parsed;
    m_refusals.refused("not sent", m_server.text(TCommandServer::LinkState) == u"connected"
                                       ? "nothing went to the encoder"
                                       : TCommandServer::NotConnected);
    return Answer::Invalid;
}

QByteArray AutomationCommands::onAir(Field target) const
{
    const QJsonValue value = m_server.onAir(target);
    if (value.isBool()) return value.toBool() ? "1" : "0";
    if (value.isDouble()) return QByteArray::number(value.toInt());
    if (target == Ms && value.isString()) return value.toString() == u"M" ? "1" : "0";
    return value.toString().toUtf8();
}

bool AutomationCommands::dynamicOn(Field which)
{
    return m_server.flag(which == Drt ? TCommandServer::DrtOn : TCommandServer::DpsOn);
}

AutomationCommands::Answer AutomationCommands::carry(const Uecp::Element &element)
{
    using Uecp::ElementKind;
    switch (element.kind) {
    case ElementKind::Pi:
        return field(Pi, StringData(QByteArray::number(element.pi, 16).toUpper().rightJustified(4, '0')));
    case ElementKind::Ps: {
        bool inexact = false;
        const QByteArray text = ToCp1251(QString::fromLatin1(element.ps), &inexact);
        return ps(text, inexact ? Answer::InPart : Answer::Done);
    }
    case ElementKind::TaTp:
        return worse(field(Tp, IntegerData(element.tp)), field(Ta, IntegerData(element.ta)));
    case ElementKind::Di:
        return field(Di, IntegerData(element.di));
    case ElementKind::Ms:
        return field(Ms, IntegerData(element.music));
    case ElementKind::Pty:
        return field(Pty, IntegerData(element.pty));
    case ElementKind::Rt: {
        const QString given = element.rt.clear ? QString() : QString::fromLatin1(element.rt.text);
        if (dynamicOn(Drt)) return title(given);
        bool inexact = false;
        const QByteArray text = ToCp1251(given, &inexact);
        return radioText(text, inexact ? Answer::InPart : Answer::Done);
    }
    case ElementKind::Af: {
        QList<uint8_t> codes;
        for (double megahertz : element.af.megahertz)
            if (codes.size() < AsciiCommands::AfCount)
                codes.append(uint8_t(std::lround((megahertz - 87.5) * 10)));
        return frequencies(codes);
    }
    default:
        return Answer::Unknown;
    }
}
