// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/CommandServer.h"

#include "schemes/commands/OnAirFields.h"

#include "platform/CommandSocket.h"
#include "platform/FileLock.h"
#include "runtime/Read.h"
#include "runtime/StartList.h"
#include "runtime/StderrLog.h"
#include "shared/Codepage.h"
#include "shared/LocalSlot.h"
#include "shared/PathText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <cerrno>
#include <cstring>

using namespace CommandProtocol;

namespace {
constexpr Field PsField = FieldNamed("ps"), RtField = FieldNamed("rt"), CtField = FieldNamed("ct");

// The slot whose path the command socket shares (the single-instance guard's).
constexpr const char *SlotName = "Quiven";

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
    ++m_written;
    QString field;
    QJsonValue value;
    if (ReadOnAirField(ReadString(data, TEventPoint{}), field, value)) m_onAir.insert(field, value);
}

void TCommandServer::doCommandKept(TData &, uint16_t)
{
    ++m_kept;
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
    switch (request.command) {
    case Command::Status:
        return OkAnswer(request, status());
    case Command::Send: {
        if (request.field == PsField && !flag(StaticPsOffered)) return refuseStaticPs(request);
        const Kind kind = RowOf(request.field).kind;
        fire(uint16_t(request.field),
             kind == Kind::Pi || kind == Kind::Text ? StringData(request.text) : IntegerData(request.number));
        sendOutcome(request, members);
        break;
    }
    case Command::Dps:
    case Command::Drt: {
        // The page's switches can be ticked only while the link is open (or reopening by itself).
        const QString state = text(LinkState);
        if (state != u"connected" && state != u"lost" && request.number == 1)
            return ErrorAnswer(QLatin1String(SwitchNeedsLink), request.id);
        FireInteger(onEvent[uint16_t(request.field)], request.number);
        if (const QString away = linkWarning(); !away.isEmpty())
            members.insert(QStringLiteral("warning"), away);
        break;
    }
    case Command::NowPlaying: {
        pushTitle(request.given);
        const QString away = linkWarning();
        if (!flag(TitleShown))
            members.insert(QStringLiteral("warning"), QLatin1String(TitleNotShown));
        else if (!away.isEmpty())
            members.insert(QStringLiteral("warning"),
                           away + QStringLiteral(": the title goes on the air once the link is up"));
        break;
    }
    case Command::Page:
        FireInteger(onEvent[uint16_t(request.field)], request.number);
        break;
    }
    return OkAnswer(request, members);
}

TCommandServer::Outcome TCommandServer::fire(uint16_t output, TData value)
{
    m_written = m_kept = 0;
    FireData(onEvent[output], value);
    return {m_written, m_kept};
}

void TCommandServer::pushTitle(const QString &given)
{
    m_pushed = given;
    FireString(onEvent[uint16_t(FieldNamed("now-playing"))], ToCp1251(given));
}

QJsonValue TCommandServer::onAir(Field field) const
{
    return m_onAir.value(QLatin1String(RowOf(field).statusKey));
}

QByteArray TCommandServer::refuseStaticPs(const Request &request)
{
    // The static PS ends with LF alone: an encoder that reads CR LF lines would take it and the next
    // command as one. Its PS is the scrolling or the paged one, which the RDS page sends.
    const QString model = text(Model);
    const QString error = QStringLiteral("ps: %1 takes no static PS, only a scrolling or paged PS")
                              .arg(model.isEmpty() ? QStringLiteral("this model") : model);
    m_refusals.refused(refusalKind(error), ToCp1251(error));
    return ErrorAnswer(error, request.id);
}

void TCommandServer::sendOutcome(const Request &request, QJsonObject &members)
{
    QStringList warnings;
    const QString away = linkWarning();
    if (request.field == CtField) {
        // A setting: the clock time goes out each minute while the link is up.
        if (!away.isEmpty()) warnings << away;
    } else if (m_kept > 0) {
        members.insert(QStringLiteral("sent"), false);
        members.insert(QStringLiteral("queued"), true);
        warnings << away + QStringLiteral(": kept, it goes out when the link is up");
    } else {
        members.insert(QStringLiteral("sent"), m_written > 0);
        if (m_written == 0) warnings << QStringLiteral("nothing went to the encoder");
    }
    if (request.field == PsField && flag(DpsOn))
        warnings << QStringLiteral("the dynamic PS is on and will replace it");
    else if (request.field == RtField && flag(DrtOn))
        warnings << QStringLiteral("the dynamic RT is on and will replace it");
    if (!warnings.isEmpty()) members.insert(QStringLiteral("warning"), warnings.join(QStringLiteral("; ")));
}

QString TCommandServer::linkWarning()
{
    const QString state = text(LinkState);
    if (state == u"connected") return {};
    return state == u"lost" ? QStringLiteral("link lost") : QLatin1String(NotConnected);
}

QString TCommandServer::text(Value value, bool path)
{
    const TData answer = PullValue(dtValue[value]);
    if (KindOf(answer) == KindAbsent) return {};
    return path ? PathFromBytes(ToString(answer)) : FromCp1251(ToString(answer));
}

bool TCommandServer::flag(Value value)
{
    return number(value) == 1;
}

int32_t TCommandServer::number(Value value)
{
    const TData answer = PullValue(dtValue[value]);
    return KindOf(answer) == KindAbsent ? 0 : ToInteger(answer);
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
    const auto key = [](Field field) { return QLatin1String(RowOf(field).statusKey); };
    QJsonObject status{
        {QStringLiteral("version"), QStringLiteral(QUIVEN_VERSION)},
        {QStringLiteral("connected"), flag(Connected)},
        {QStringLiteral("link"), text(LinkState)},
        {QStringLiteral("linkReason"), text(LinkReason)},
        {QStringLiteral("port"), text(Port)},
        {QStringLiteral("model"), text(Model)},
        {QStringLiteral("pending"), OnAirFields(ToString(PullValue(dtValue[Pending])))},
        {key(CtField), flag(Ct)},
        {key(FieldNamed("dps")), dynamic(DpsOn, DpsSource)},
        {key(FieldNamed("drt")), dynamic(DrtOn, DrtSource)},
        {QStringLiteral("temperatures"), temperatures},
        {key(FieldNamed("now-playing")), QJsonObject{{QStringLiteral("title"), text(NowPlayingTitle)},
                                                     {QStringLiteral("pushed"), m_pushed},
                                                     {QStringLiteral("source"), text(NowPlayingSource)},
                                                     {QStringLiteral("changed"), text(NowPlayingChanged)},
                                                     {QStringLiteral("fallback"), flag(FallbackInForce)}}}};
    if (automationStatus) status.insert(QStringLiteral("automation"), automationStatus());
    // What the last command of a field wrote: "" for a text, null for the others while none has gone out.
    for (const FieldRow &row : Fields) {
        if (row.shown != Shown::OnAir) continue;
        const QLatin1String name(row.statusKey);
        const QJsonValue value = m_onAir.value(name);
        status.insert(name, !value.isUndefined()     ? value
                            : row.kind == Kind::Text ? QJsonValue(QString())
                                                     : QJsonValue(QJsonValue::Null));
    }
    return status;
}
