// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/commands/AutomationServer.h"

#include "elements/hiINI.h"
#include "runtime/StderrLog.h"
#include "schemes/commands/CommandServer.h"
#include "shared/Codepage.h"
#include "shared/LocalSlot.h"
#include "shared/Profile.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonArray>

namespace {
// The last command as the settings page shows it: at most this many characters of it.
constexpr qsizetype ShownCommand = 120;

QJsonObject port(const char *protocol, const char *transport, const QString &address, quint16 number)
{
    return {{QStringLiteral("protocol"), QLatin1String(protocol)},
            {QStringLiteral("transport"), QLatin1String(transport)},
            {QStringLiteral("address"), address},
            {QStringLiteral("port"), int(number)}};
}
} // namespace

TAutomationServer::TAutomationServer(TCommandServer &server)
    : m_server(server), m_commands(server, m_refusals)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(ApplyDelayMs);
    QObject::connect(&m_delay, &QTimer::timeout, [this] { reconcile(); });
    m_showLast.setSingleShot(true);
    m_showLast.setInterval(ShowEveryMs);
    QObject::connect(&m_showLast, &QTimer::timeout, [this] { showLastCommand(); });
}

TAutomationServer::~TAutomationServer() = default;

QString TAutomationServer::linkName()
{
    return ProfileQualified(QLatin1String(LinkName), u"-");
}

void TAutomationServer::doApply(TData &, uint16_t)
{
    m_delay.start();
}

void TAutomationServer::reconcile()
{
    const AutomationConfig config = AutomationConfig::Load(THIini::ResolveFileName(FileName));
    if (m_applied && config == m_config) return;
    m_applied = true;
    m_config = config;
    closeAll();
    m_problems.clear();
    if (const QString problems = config.problems(); !problems.isEmpty()) m_problems << problems;
    if (const QString refusal = config.listenRefusal(); !refusal.isEmpty() && config.anyOn()) {
        m_problems << refusal;
    } else {
        listenAscii();
        listenUecp();
    }
    for (const QString &problem : std::as_const(m_problems))
        LogLine("Automation: " + problem.toUtf8());
    showListening();
}

void TAutomationServer::closeAll()
{
    m_closed = counts();
    m_ascii.reset();
    m_uecp.reset();
}

StreamListener::Counts TAutomationServer::counts() const
{
    StreamListener::Counts total = m_closed;
    for (const StreamListener *listener : {static_cast<const StreamListener *>(m_ascii.get()),
                                           static_cast<const StreamListener *>(m_uecp.get())}) {
        if (!listener) continue;
        const StreamListener::Counts counts = listener->counts();
        total.received += counts.received;
        total.refused += counts.refused;
        total.dropped += counts.dropped;
    }
    return total;
}

void TAutomationServer::listenAscii()
{
    const AutomationConfig &config = m_config;
    if (config.tcpPort == 0 && config.udpPort == 0 && !config.virtualPort) return;
    m_ascii = std::make_unique<AsciiListener>(
        [this](const AsciiListener::Command &command) { return m_commands.answer(command.parsed); },
        m_refusals);
    m_ascii->setCodepage(config.inputCodepage);
    m_ascii->setObserver([this](const AsciiListener::Command &command, const QByteArray &answer) {
        keepLastCommand(command.sender,
                        command.tooLong ? QStringLiteral("(a line over %1 bytes)").arg(AsciiCommands::MaxLine)
                                        : QString(),
                        command.line, answer.trimmed());
    });
    listenOn(*m_ascii, config.tcpPort, config.udpPort);
    if (config.virtualPort) {
        const QString folder = UserRuntimeFolder();
        if (folder.isEmpty())
            m_problems << QStringLiteral("virtual port: no private runtime folder");
        else if (!m_ascii->openVirtualPort(folder + QLatin1Char('/') + linkName()))
            m_problems << m_ascii->error();
    }
}

void TAutomationServer::listenUecp()
{
    const AutomationConfig &config = m_config;
    if (config.uecpTcpPort == 0 && config.uecpUdpPort == 0) return;
    m_uecp = std::make_unique<UecpListener>(
        [this](const UecpListener::Sender &, const Uecp::Element &element) {
            // The sender learns only what the standard can say: an element this encoder cannot take now.
            return m_commands.carry(element) == AutomationCommands::Answer::Invalid
                       ? Uecp::AckCode::MessageUnknown
                       : Uecp::AckCode::Ok;
        },
        m_refusals);
    m_uecp->setAddresses(config.siteAddress, config.encoderAddress);
    m_uecp->setObserver([this](const UecpListener::Received &received) {
        keepLastCommand(received.sender, QStringLiteral("UECP ") + received.text, {},
                        "ack " + QByteArray::number(int(received.ack)));
    });
    listenOn(*m_uecp, config.uecpTcpPort, config.uecpUdpPort);
}

void TAutomationServer::listenOn(StreamListener &listener, quint16 tcpPort, quint16 udpPort)
{
    listener.setSenders(m_config.senders());
    const QHostAddress address(m_config.address);
    if (tcpPort != 0 && !listener.listenTcp(address, tcpPort)) m_problems << listener.error();
    if (udpPort != 0 && !listener.listenUdp(address, udpPort)) m_problems << listener.error();
}

void TAutomationServer::keepLastCommand(const StreamListener::Sender &sender, const QString &text,
                                        const QByteArray &line, const QByteArray &answer)
{
    m_last = {QDateTime::currentMSecsSinceEpoch(), sender, text, line, answer};
    if (!m_showLast.isActive()) m_showLast.start();
}

void TAutomationServer::showLastCommand()
{
    QString command =
        m_last.text.isEmpty() ? AsciiCommands::DecodeText(m_last.line, m_config.inputCodepage) : m_last.text;
    if (command.size() > ShownCommand) command = command.left(ShownCommand) + QStringLiteral("...");
    const QString at = QDateTime::fromMSecsSinceEpoch(m_last.atMs).toString(QStringLiteral("HH:mm:ss"));
    const QString line = QStringLiteral("%1 %2 %3, answered %4")
                             .arg(at, m_last.sender.text(), command, QString::fromLatin1(m_last.answer));
    FireString(onLastCommand, ToCp1251(line));
}

void TAutomationServer::showListening()
{
    QStringList where;
    for (const QJsonValue &value : listening()) {
        const QJsonObject port = value.toObject();
        where << QStringLiteral("%1 %2 %3:%4")
                     .arg(port.value(u"protocol").toString().toUpper(),
                          port.value(u"transport").toString().toUpper(), port.value(u"address").toString())
                     .arg(port.value(u"port").toInt());
    }
    if (m_ascii && !m_ascii->virtualPortPath().isEmpty())
        where << QStringLiteral("virtual port %1").arg(m_ascii->virtualPortPath());
    // After the panel's caption "Listening on".
    QString text =
        where.isEmpty() ? QStringLiteral("no port: all are off.") : where.join(QStringLiteral(", ")) + u'.';
    if (!m_problems.isEmpty()) text += u' ' + m_problems.join(u' ');
    FireString(onListening, ToCp1251(text));
}

QJsonArray TAutomationServer::listening() const
{
    QJsonArray ports;
    const std::pair<const char *, const StreamListener *> listeners[] = {{"ascii", m_ascii.get()},
                                                                         {"uecp", m_uecp.get()}};
    for (const auto &[protocol, listener] : listeners) {
        if (listener && listener->tcpPort() != 0)
            ports.append(port(protocol, "tcp", m_config.address, listener->tcpPort()));
        if (listener && listener->udpPort() != 0)
            ports.append(port(protocol, "udp", m_config.address, listener->udpPort()));
    }
    return ports;
}

QJsonObject TAutomationServer::status() const
{
    const StreamListener::Counts counts = this->counts();
    return {{QStringLiteral("listening"), listening()},
            {QStringLiteral("virtualPort"), m_ascii ? m_ascii->virtualPortPath() : QString()},
            {QStringLiteral("received"), counts.received},
            {QStringLiteral("refused"), counts.refused},
            {QStringLiteral("dropped"), counts.dropped},
            {QStringLiteral("problems"), m_problems.join(u' ')}};
}
