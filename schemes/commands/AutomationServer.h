// SPDX-License-Identifier: GPL-3.0-or-later
// The automation ports of the running program: where a playout system's encoder output reaches it. As
// rds.ini's section "Automation" says (shared/AutomationConfig.h), it listens for the ASCII command set on
// a TCP and a UDP port and on a virtual serial port (a pseudo-terminal linked as "quiven-automation" in the
// user's runtime folder), and for UECP frames on a TCP and a UDP port; each command is carried out by
// AutomationCommands. Only the allowed senders are heard, and on an address other than a loopback one
// nothing listens without them. It tells where it listens and the last command received, for the settings
// page, and gives the status' "automation" member.
#pragma once

#include "platform/AsciiListener.h"
#include "platform/UecpListener.h"
#include "runtime/RefusalLog.h"
#include "runtime/TEventPoint.h"
#include "schemes/commands/AutomationCommands.h"
#include "shared/AutomationConfig.h"

#include <QJsonObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class TCommandServer;

class TAutomationServer : public TDebug
{
  public:
    // The settings are read this long after the last doApply (saves come in bursts).
    static constexpr int ApplyDelayMs = 300;
    // The last command goes to the page at most this often.
    static constexpr int ShowEveryMs = 250;
    // The virtual port's link in the runtime folder, of the default profile; another profile's is
    // "quiven-automation-NAME" (linkName()).
    static constexpr const char *LinkName = "quiven-automation";
    static QString linkName();

    // The server outlives this.
    explicit TAutomationServer(TCommandServer &server);
    ~TAutomationServer() override;

    // Reads the settings (after the delay) and listens as they say: what did not change stays open.
    void doApply(TData &data, uint16_t index);

    // {"listening": [...], "virtualPort": ..., "received": n, "refused": n, "dropped": n, "problems": ...}
    QJsonObject status() const;

    // Where it listens (or why not), one line; the last command: time, sender, the command as text and
    // the answer. Texts in the code page.
    TEventPoint onListening;
    TEventPoint onLastCommand;

    // The settings file (a bare name lives in the program folder).
    QByteArray FileName = "rds.ini";

  private:
    void reconcile();
    void listenAscii();
    void listenUecp();
    // Hears the allowed senders on the TCP and UDP port given (0: not that one); why a port was not taken
    // goes to the problems.
    void listenOn(StreamListener &listener, quint16 tcpPort, quint16 udpPort);
    void closeAll();
    // The counts of every listener since the program started.
    StreamListener::Counts counts() const;
    // Keeps the last command for the page, which shows it at most every ShowEveryMs (a playout may send
    // many a second; laying the text out each time would cost more than carrying the command out).
    void keepLastCommand(const StreamListener::Sender &sender, const QString &text, const QByteArray &line,
                         const QByteArray &answer);
    void showLastCommand();
    void showListening();
    QJsonArray listening() const;

    TCommandServer &m_server;
    RefusalLog m_refusals{"Automation refused"};
    AutomationCommands m_commands;
    AutomationConfig m_config;
    bool m_applied = false;
    std::unique_ptr<AsciiListener> m_ascii;
    std::unique_ptr<UecpListener> m_uecp;
    // The counts of the listeners closed since the program started.
    StreamListener::Counts m_closed;
    // Why a port or the virtual port is not open, as the settings page shows it.
    QStringList m_problems;
    QTimer m_delay;
    // What is kept of each command costs little: reading the local time zone and building the texts wait
    // for the page.
    struct LastCommand
    {
        qint64 atMs = 0;
        StreamListener::Sender sender;
        // A UECP frame in short; or the ASCII line as received (decoded when shown).
        QString text;
        QByteArray line;
        // The answer line, or the UECP acknowledgement's code.
        QByteArray answer;
    };
    LastCommand m_last;
    QTimer m_showLast;
};
