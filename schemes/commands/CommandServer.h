// SPDX-License-Identifier: GPL-3.0-or-later
// The command socket of the running program: once the program has started, it listens at the single-
// instance slot's path with ".commands" added (only one instance holds it, through the lock file beside
// it), checks each request line (CommandProtocol) and carries it out on its outputs: a send as the page
// input of the field, the dynamic texts' switches, the pushed now-playing title, the page to show. The
// status answer is built from what the data points answer at that moment, the fields of the last commands
// written to the encoder (what is on the air), those of the commands kept for the link (what waits), and
// the last two sensor texts with the time they came.
#pragma once

#include "runtime/RefusalLog.h"
#include "runtime/TEventPoint.h"
#include "shared/CommandProtocol.h"

#include <QDateTime>
#include <QJsonValue>

#include <functional>

#include <memory>
#include <vector>

class CommandSocketServer;
class FileLock;
class QJsonObject;

class TCommandServer : public TDebug
{
  public:
    // The outputs: one per field, in the order of CommandProtocol::Fields, each with the value as the page's
    // input takes it (a text in the code page, or a number); then two that only the automation commands
    // reach: the scrolling PS's text (code page) and the AF list's codes ("c1,c2,...", "" for none).
    static constexpr uint16_t ScrollingPsOutput = CommandProtocol::FieldCount,
                              AfOutput = ScrollingPsOutput + 1, OutputCount = AfOutput + 1;
    // What the status answer reads.
    enum Value : uint16_t {
        Connected,
        Port,
        Model,
        Ct,
        DpsOn,
        DpsSource,
        DrtOn,
        DrtSource,
        NowPlayingTitle,
        NowPlayingSource,
        NowPlayingChanged,
        FallbackInForce,
        // 1 while a running dynamic text shows the now-playing title.
        TitleShown,
        // 1 while the chosen model takes a static PS: "ps" is refused otherwise.
        StaticPsOffered,
        // The link state's name and its reason; the commands kept for the link, one after another.
        LinkState,
        LinkReason,
        Pending,
        // The chosen model's device index.
        DeviceIndex,
        ValueCount
    };
    static constexpr const char *NotConnected = "not connected";
    static constexpr const char *SwitchNeedsLink =
        "not connected: the dynamic texts switch on only while connected";
    static constexpr const char *TitleNotShown =
        "no dynamic text that is on shows the title (%NPFile%): nothing will be sent for it";

    TCommandServer();
    ~TCommandServer() override;

    // Listens (also called by the start list). Nothing when another instance holds the socket or there is
    // no private runtime folder; a failure is logged.
    void doListen(TData &data, uint16_t index);
    // A command written to the encoder: the field it sets is on the air (see OnAirFields).
    void doCommandSent(TData &data, uint16_t index);
    // A command kept until the link is up.
    void doCommandKept(TData &data, uint16_t index);
    // A temperature display text of sensor `index` (0 or 1), remembered with its time.
    void doSensorText(TData &data, uint16_t index);

    // Carries out one request line; its answer line.
    QByteArray answer(const QByteArray &line);

    // What firing a page input made of the encoder's commands: written to it, kept for the link.
    struct Outcome
    {
        int written = 0;
        int kept = 0;
    };
    // Fires output `output` with `value` (as the page's input takes it) and tells what went out.
    Outcome fire(uint16_t output, TData value);
    // A now-playing title pushed in: `given` as it came, for the status.
    void pushTitle(const QString &given);
    // The value of the last command of `field` written to the encoder; undefined while none has been.
    QJsonValue onAir(CommandProtocol::Field field) const;
    // What the status answer reads, now: a text in the code page (`path`: a path's bytes), a flag, a number.
    QString text(Value value, bool path = false);
    bool flag(Value value);
    int32_t number(Value value);

    // The status' "automation" member, when there is one.
    std::function<QJsonObject()> automationStatus;

    std::vector<TEventPoint> onEvent{OutputCount};
    std::vector<TEventPoint> dtValue{ValueCount};

  private:
    QByteArray carryOut(const CommandProtocol::Request &request);
    // The answer to "ps" for a model without a static PS.
    QByteArray refuseStaticPs(const CommandProtocol::Request &request);
    // What became of the commands a send made: "sent", or "queued" with a warning, while the link is not
    // up.
    void sendOutcome(const CommandProtocol::Request &request, QJsonObject &members);
    // The warning for a request that cannot reach the encoder now: empty while the link is up.
    QString linkWarning();
    QJsonObject status();

    std::unique_ptr<FileLock> m_lock;
    std::unique_ptr<CommandSocketServer> m_socket;
    // The last title pushed, as it came (before the code page).
    QString m_pushed;
    RefusalLog m_refusals{"Command refused"};
    QJsonObject m_onAir;
    // The commands written and kept while a request is carried out.
    int m_written = 0, m_kept = 0;
    QByteArray m_sensorText[2];
    QDateTime m_sensorTime[2];
};
