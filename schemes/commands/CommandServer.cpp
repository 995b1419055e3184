// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/CommandServer.h"

#include "platform/Codepage.h"
#include "platform/CommandSocket.h"
#include "platform/FileLock.h"
#include "platform/LocalSlot.h"
#include "platform/PathText.h"
#include "runtime/Read.h"
#include "runtime/StartList.h"
#include "runtime/StderrLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <cerrno>
#include <cstring>

using namespace CommandProtocol;

namespace {
// The slot whose path the command socket shares (the single-instance guard's).
constexpr const char *SlotName = "Quiven";

// The text of a PS or RT command without its name and line end, or nothing for another command.
bool commandText(const QByteArray &command, const char *name, QByteArray &text)
{
    if (!command.startsWith(name)) return false;
    text = command.mid(2);
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    text = text.trimmed();
    return true;
}

// The kind of a refusal, for the log's limit: its text up to the first ":" ("unknown command", "pi").
QByteArray refusalKind(const QString &error)
{
    return error.section(u':', 0, 0).left(40).toUtf8();
}

// The Celsius value of a sensor display text ("24.5'C ; 76.1'F"), or null ("NO SENSOR", never read).
QJsonValue celsius(const QByteArray &text)
{
    const qsizetype unit = text.indexOf("'C");
    bool ok = false;
    const double value = unit > 0 ? text.left(unit).trimmed().toDouble(&ok) : 0.0;
    return ok ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}
} // namespace

TCommandServer::TCommandServer() : m_lock(std::make_unique<FileLock>())
{
    AddStartNotification(
        [](TDebug *self) {
            TData none;
            static_cast<TCommandServer *>(self)->doListen(none, 0);
        },
        this);
}

TCommandServer::~TCommandServer()
{
    RemoveStartNotifications(this);
}

void TCommandServer::doListen(TData &, uint16_t)
{
    if (m_socket) return;
    const QString slot = LocalSlotPath(SlotName);
    if (slot.isEmpty()) return;
    const QString path = slot + QLatin1String(CommandProtocol::SocketSuffix);
    const FileLock::Result lock = m_lock->tryAcquire(LocalSlotLockPath(path));
    if (lock == FileLock::Busy) return;
    if (lock == FileLock::Unavailable) {
        LogLine("Command socket: no lock (" + QByteArray(std::strerror(errno)) + ")");
        return;
    }
    // Whoever held the lock before has gone: a socket file left behind is stale.
    QFile::remove(path);
    auto socket =
        std::make_unique<CommandSocketServer>([this](const QByteArray &line) { return answer(line); },
                                              [this](const QString &error) {
                                                  m_refusals.refused(refusalKind(error), ToCp1251(error));
                                                  return ErrorAnswer(error);
                                              });
    if (!socket->listen(path)) {
        LogLine("Command socket: cannot listen at " + QFile::encodeName(path) + " (" +
                QByteArray(std::strerror(errno)) + ")");
        m_lock->release();
        return;
    }
    m_socket = std::move(socket);
}

void TCommandServer::doCommandSent(TData &data, uint16_t)
{
    const QByteArray command = ReadString(data, TEventPoint{});
    if (!commandText(command, "PS", m_ps)) commandText(command, "RT", m_rt);
}

void TCommandServer::doSensorText(TData &data, uint16_t index)
{
    if (index > 1) return;
    m_sensorText[index] = ReadString(data, TEventPoint{});
    m_sensorTime[index] = QDateTime::currentDateTime();
}

QByteArray TCommandServer::answer(const QByteArray &line)
{
    const Parsed parsed = Parse(line);
    if (!parsed.ok()) {
        m_refusals.refused(refusalKind(parsed.error), ToCp1251(parsed.error), line);
        return ErrorAnswer(parsed.error, parsed.request.id);
    }
    return carryOut(parsed.request);
}

QByteArray TCommandServer::carryOut(const Request &request)
{
    QJsonObject members;
    const bool connected = flag(Connected);
    switch (request.command) {
    case Command::Status:
        return OkAnswer(request, status());
    case Command::Send: {
        if (request.field == Field::Ps && !flag(StaticPsOffered)) return refuseStaticPs(request);
        const uint16_t field = uint16_t(request.field);
        FireData(onEvent[field],
                 request.field == Field::Pi || request.field == Field::Ps || request.field == Field::Rt
                     ? StringData(request.text)
                     : IntegerData(request.number));
        if (request.field == Field::Ps && flag(DpsOn))
            members.insert(QStringLiteral("warning"),
                           QStringLiteral("the dynamic PS is on and will replace it"));
        else if (request.field == Field::Rt && flag(DrtOn))
            members.insert(QStringLiteral("warning"),
                           QStringLiteral("the dynamic RT is on and will replace it"));
        break;
    }
    case Command::Dps:
    case Command::Drt:
        // The page's switches can be ticked only while the link is open.
        if (!connected && request.number == 1) return ErrorAnswer(QLatin1String(SwitchNeedsLink), request.id);
        FireInteger(onEvent[request.command == Command::Dps ? SetDps : SetDrt], request.number);
        break;
    case Command::NowPlaying:
        m_pushed = request.given;
        FireString(onEvent[PushNowPlaying], request.text);
        if (!flag(TitleShown)) members.insert(QStringLiteral("warning"), QLatin1String(TitleNotShown));
        return OkAnswer(request, members);
    case Command::Page:
        FireInteger(onEvent[ShowPage], request.number);
        return OkAnswer(request);
    }
    if (!connected && !members.contains(QStringLiteral("warning")))
        members.insert(QStringLiteral("warning"), QLatin1String(NotConnected));
    return OkAnswer(request, members);
}

QByteArray TCommandServer::refuseStaticPs(const Request &request)
{
    // The static PS ends with LF alone: an encoder that reads CR LF lines would take it and the next
    // command as one. Its PS is the scrolling or the paged one, which the RDS page sends.
    const QString model = text(Model);
    const QString error = QStringLiteral("ps: %1 takes no static PS, only a scrolling or paged PS")
                              .arg(model.isEmpty() ? QStringLiteral("this model") : model);
    LogLine("Command refused: " + ToCp1251(error));
    return ErrorAnswer(error, request.id);
}

QString TCommandServer::text(Value value, bool path)
{
    const TData answer = PullValue(dtValue[value]);
    if (KindOf(answer) == KindAbsent) return {};
    return path ? PathFromBytes(ToString(answer)) : FromCp1251(ToString(answer));
}

bool TCommandServer::flag(Value value)
{
    const TData answer = PullValue(dtValue[value]);
    return KindOf(answer) != KindAbsent && ToInteger(answer) == 1;
}

QJsonObject TCommandServer::status()
{
    QJsonArray temperatures;
    for (int i = 0; i < 2; ++i) {
        const QDateTime &time = m_sensorTime[i];
        temperatures.append(
            QJsonObject{{QStringLiteral("sensor"), i + 1},
                        {QStringLiteral("celsius"), celsius(m_sensorText[i])},
                        {QStringLiteral("time"), time.isValid() ? time.toString(Qt::ISODate) : QString()}});
    }
    auto dynamic = [this](Value on, Value source) {
        return QJsonObject{{QStringLiteral("on"), flag(on)}, {QStringLiteral("source"), text(source, true)}};
    };
    return QJsonObject{
        {QStringLiteral("version"), QStringLiteral(QUIVEN_VERSION)},
        {QStringLiteral("connected"), flag(Connected)},
        {QStringLiteral("port"), text(Port)},
        {QStringLiteral("model"), text(Model)},
        {QStringLiteral("pi"), text(Pi)},
        {QStringLiteral("ps"), FromCp1251(m_ps)},
        {QStringLiteral("rt"), FromCp1251(m_rt)},
        {QStringLiteral("pty"), ToInteger(PullValue(dtValue[Pty]))},
        {QStringLiteral("di"), ToInteger(PullValue(dtValue[Di]))},
        {QStringLiteral("tp"), flag(Tp)},
        {QStringLiteral("ta"), flag(Ta)},
        {QStringLiteral("ms"), flag(Ms) ? QStringLiteral("M") : QStringLiteral("S")},
        {QStringLiteral("ct"), flag(Ct)},
        {QStringLiteral("dps"), dynamic(DpsOn, DpsSource)},
        {QStringLiteral("drt"), dynamic(DrtOn, DrtSource)},
        {QStringLiteral("temperatures"), temperatures},
        {QStringLiteral("nowPlaying"), QJsonObject{{QStringLiteral("title"), text(NowPlayingTitle)},
                                                   {QStringLiteral("pushed"), m_pushed},
                                                   {QStringLiteral("source"), text(NowPlayingSource)},
                                                   {QStringLiteral("changed"), text(NowPlayingChanged)},
                                                   {QStringLiteral("fallback"), flag(FallbackInForce)}}}};
}
