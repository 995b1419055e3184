// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/ConnectionSequences.h"

#include "runtime/Read.h"
#include "runtime/StderrLog.h"
#include "shared/CommandProtocol.h"

namespace {

bool sameText(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray portName(const QByteArray &digits)
{
    return "COM " + digits;
}

constexpr const char *LostReason = CommandProtocol::PlainLostReason;

} // namespace

void TConnectionSequences::doConnect(TData &, uint16_t)
{
    connectNow(false);
}

void TConnectionSequences::connectNow(bool automatic)
{
    if (m_open || m_connecting) return;
    m_automatic = automatic;
    stopWaiting();
    if (!openLink()) {
        if (m_connecting)
            enterConnecting();
        else
            enterFailed();
        return;
    }
    enterConnected();
    FireNone(onLinkUp);
}

void TConnectionSequences::doConnectLink(TData &, uint16_t)
{
    if (m_open || m_connecting) return;
    if (!chooseRemembered()) {
        // The ports may have changed since the last scan.
        FireNone(onScanPorts);
        if (!chooseRemembered()) {
            startWaiting();
            return;
        }
    }
    connectNow(true);
}

bool TConnectionSequences::openLink()
{
    m_failure.clear();
    m_opened = false;
    FireNone(onOpenLink);
    return m_opened;
}

void TConnectionSequences::enterConnected()
{
    FireInteger(onLinkStateChanged, 1);
    FireInteger(onConnectEnabled, 0);
    FireInteger(onDisconnectEnabled, 1);
    setOpen(true);
    setStatus("Connect successfully.");
    showPicture();
    FireNone(onConnectStarted);
    FireNone(onPurgeInput);
    FireInteger(onRescanEnabled, 0);
    FireInteger(onListsEnabled, 0);
}

void TConnectionSequences::enterConnecting()
{
    m_reason.clear();
    setStatus("Connecting to " + portName(m_portDigits) + "...");
    showPicture();
    FireInteger(onConnectEnabled, 0);
    FireInteger(onDisconnectEnabled, 1);
    FireInteger(onRescanEnabled, 0);
    FireInteger(onListsEnabled, 0);
}

void TConnectionSequences::finishConnecting()
{
    m_connecting = false;
    if (m_waiting) {
        if (m_opened)
            enterWaitedFor();
        else
            reportWaiting();
        return;
    }
    if (!m_opened && m_automatic) {
        // A device server not reached at start (the network may come up later) is waited for, as a
        // device not plugged in yet.
        startWaiting();
        return;
    }
    if (!m_opened) {
        enterFailed();
        return;
    }
    enterConnected();
    FireNone(onLinkUp);
}

void TConnectionSequences::enterWaitedFor()
{
    LogLine(m_rememberedPort + " is there: connected");
    stopWaiting();
    enterConnected();
    FireNone(onLinkBack);
    FireNone(onLinkUp);
}

void TConnectionSequences::enterFailed()
{
    // Nothing was opened: the panel stays as disconnected, with the reason and the failure picture.
    setStatus(m_failure);
    showPicture();
    FireInteger(onDisconnectEnabled, 0);
    FireInteger(onConnectEnabled, 1);
    FireInteger(onRescanEnabled, 1);
    FireInteger(onListsEnabled, 1);
}

void TConnectionSequences::doDisconnect(TData &, uint16_t)
{
    stopWaiting();
    // An open going on in the background is cancelled with the link.
    m_connecting = false;
    FireNone(onCloseLink);
    setLost(false);
    FireInteger(onLinkStateChanged, 0);
    FireInteger(onDisconnectEnabled, 0);
    FireInteger(onConnectEnabled, 1);
    FireNone(onDisconnectStarted);
    // Why the last attempt failed stays in view until the next one.
    setStatus(m_failure);
    FireInteger(onRescanEnabled, 1);
    setOpen(false);
    showPicture();
    FireInteger(onListsEnabled, 1);
}

void TConnectionSequences::doOpened(TData &data, uint16_t)
{
    takeOpened(ToInteger(data));
    if (m_connecting) finishConnecting();
}

void TConnectionSequences::doOpening(TData &, uint16_t)
{
    m_connecting = true;
}

void TConnectionSequences::takeOpened(int32_t number)
{
    m_opened = number != 0;
    if (!m_opened) {
        m_reason = ToString(PullValue(dtPortProblem));
        m_failure = "Connect failed!\r\n" + m_reason;
        // The wait's attempts are logged by the wait, at each new reason.
        if (!m_waiting) LogLine("Connect failed! COM " + m_portDigits + ": " + m_reason);
        return;
    }
    m_reason.clear();
    // The port that was opened is the one to open next time, however it was chosen.
    m_portDigits = QByteArray::number(number);
    if (!sameText(m_rememberedPort, portName(m_portDigits))) {
        m_rememberedPort = portName(m_portDigits);
        FireNone(onSelectionChanged);
    }
}

void TConnectionSequences::doDeviceLost(TData &data, uint16_t)
{
    if (!m_open) return;
    const QByteArray reason = ToString(data);
    m_reason = reason.isEmpty() ? QByteArray(LostReason) : reason;
    setStatus("Device lost! Reconnecting...");
    setLost(true);
    reportConnected();
    showPicture();
    LogLine("Link lost: COM " + m_portDigits + (reason.isEmpty() ? QByteArray(" went away") : ": " + reason) +
            "; reconnecting");
}

void TConnectionSequences::doDeviceBack(TData &, uint16_t)
{
    if (!m_open) return;
    m_reason.clear();
    setLost(false);
    reportConnected();
    setStatus("Device back. Connect successfully.");
    showPicture();
    LogLine("Link back: COM " + m_portDigits + " is open again");
    FireNone(onLinkBack);
    FireNone(onLinkUp);
}

void TConnectionSequences::doDeviceRefused(TData &data, uint16_t)
{
    const QByteArray reason = ToString(data);
    if (!m_open || !m_lost || reason == m_reason) return;
    m_reason = reason;
    setStatus(reason);
    LogLine("Link lost: " + reason);
}

void TConnectionSequences::doScanDone(TData &, uint16_t)
{
    FireInteger(onSelectPort, 0);
    m_portCount = ToInteger(PullValue(dtPortCount));
    if (m_portCount > 0) m_portDigits = ToString(PullValue(dtSelectedPort)).mid(4);
}

void TConnectionSequences::doCheckPorts(TData &data, uint16_t)
{
    if (m_portCount == 0) {
        m_checkData = data;
        reportNoFreePort();
        FireNone(onRescanStart);
        return;
    }
    FireInteger(onWarningVisible, 0);
    if (!m_refusal.isEmpty()) {
        m_refusal.clear();
        setStatus(m_failure);
    }
    FireInteger(onControlsEnabled, 1);
    FireInteger(onRescanEnabled, 1);
    FireInteger(onConnectEnabled, 1);
    FireInteger(onListsEnabled, 1);
    FireData(onPortsAvailable, data);
    m_portsFound = true;
    showPicture();
}

void TConnectionSequences::doRescan(TData &, uint16_t)
{
    // An open going on in the background is over first.
    if (m_connecting) return;
    FireNone(onScanPorts);
    if (m_waiting) {
        // A port that the scan finds but that still does not open is waited for all the same; an attempt
        // going on in the background reports when it is over.
        if (!chooseRemembered() || !openLink()) {
            if (!m_connecting) reportWaiting();
            return;
        }
        enterWaitedFor();
        return;
    }
    if (m_portCount == 0) {
        reportNoFreePort();
        return;
    }
    FireNone(onRescanStop);
    // As at start, the remembered port is the one chosen, not the first one found.
    if (!m_rememberedPort.isEmpty()) choosePort(m_rememberedPort);
    TData check = m_checkData;
    doCheckPorts(check, 0);
}

void TConnectionSequences::doPortPicked(TData &data, uint16_t)
{
    takePortText(ToString(data));
    if (!m_waiting) return;
    // The operator chose another port: the wait for the old one is over.
    stopWaiting();
    setStatus(m_failure);
    showPicture();
}

void TConnectionSequences::doPortLoaded(TData &data, uint16_t)
{
    choosePort(ToString(data));
}

void TConnectionSequences::choosePort(const QByteArray &text)
{
    if (!text.isEmpty()) FireString(onSearchPort, text);
    takePortText(text);
}

void TConnectionSequences::takePortText(const QByteArray &text)
{
    m_rememberedPort = text;
    if (!text.isEmpty()) m_portDigits = text.mid(4);
}

bool TConnectionSequences::chooseRemembered()
{
    if (m_rememberedPort.isEmpty()) return true;
    choosePort(m_rememberedPort);
    return sameText(ToString(PullValue(dtSelectedPort)), m_rememberedPort);
}

void TConnectionSequences::startWaiting()
{
    m_waiting = true;
    m_failure.clear();
    reportWaiting();
    showPicture();
    FireNone(onRescanStart);
}

void TConnectionSequences::stopWaiting()
{
    if (!m_waiting) return;
    m_waiting = false;
    // The wait's attempt going on in the background ends with it.
    if (m_connecting) {
        m_connecting = false;
        FireNone(onCloseLink);
    }
    m_loggedProblem.clear();
    m_reason.clear();
    FireNone(onRescanStop);
}

void TConnectionSequences::reportWaiting()
{
    m_reason = ToString(PullValue(dtPortProblem));
    // A port that is there but does not open is named with the reason, not waited for as if missing.
    const QByteArray port = portName(m_portDigits);
    const QByteArray waiting = ToInteger(PullValue(dtPortMissing)) == 1 ? "Waiting for " + port + "..."
                                                                        : port + " does not open, waiting:";
    setStatus(waiting + "\r\n" + m_reason);
    if (m_reason == m_loggedProblem) return;
    m_loggedProblem = m_reason;
    LogLine("Waiting for " + port + ": " + m_reason);
}

void TConnectionSequences::reportNoFreePort()
{
    const QByteArray refusal = ToString(PullValue(dtPortsRefused));
    FireInteger(onWarningVisible, refusal.isEmpty() ? 1 : 0);
    if (refusal == m_refusal) return;
    m_refusal = refusal;
    setStatus(refusal.isEmpty() ? m_failure : refusal);
    if (!refusal.isEmpty()) LogLine(refusal);
}

void TConnectionSequences::setLost(bool lost)
{
    if (lost == m_lost) return;
    m_lost = lost;
    FireInteger(onLinkLost, lost ? 1 : 0);
}

void TConnectionSequences::showPicture()
{
    Picture shown = m_portsFound ? PortsFoundPicture : IdlePicture;
    switch (state()) {
    case Connected:
        shown = SuccessPicture;
        break;
    case Waiting:
    case Lost:
    case Failed:
        shown = FailurePicture;
        break;
    default:
        break;
    }
    for (int32_t picture = 0; picture < PictureCount; ++picture)
        FireInteger(onPictureVisible[picture], picture == shown ? 1 : 0);
}

TConnectionSequences::LinkState TConnectionSequences::state() const
{
    if (m_open) return m_lost ? Lost : Connected;
    if (m_waiting) return Waiting;
    if (m_connecting) return Connecting;
    return m_failure.isEmpty() ? Disconnected : Failed;
}

void TConnectionSequences::setStatus(const QByteArray &message)
{
    m_status = message;
    FireNone(onStatus);
}

void TConnectionSequences::setOpen(bool open)
{
    m_open = open;
    reportConnected();
}

void TConnectionSequences::reportConnected()
{
    TData connected;
    getConnected(connected, 0);
    FireData(onConnectedFlagChanged, connected);
}

void TConnectionSequences::getConnected(TData &data, uint16_t)
{
    SetInteger(data, state() == Connected ? 1 : 0);
}

void TConnectionSequences::getPortDigits(TData &data, uint16_t)
{
    SetString(data, m_portDigits);
}

void TConnectionSequences::getPortName(TData &data, uint16_t)
{
    SetString(data, m_portDigits.isEmpty() ? QByteArray() : portName(m_portDigits));
}

void TConnectionSequences::getRememberedPort(TData &data, uint16_t)
{
    SetString(data, m_rememberedPort);
}

void TConnectionSequences::getStatus(TData &data, uint16_t)
{
    SetString(data, m_status);
}

void TConnectionSequences::getLinkState(TData &data, uint16_t)
{
    SetString(data, LinkStateNames[state()]);
}

void TConnectionSequences::getLinkReason(TData &data, uint16_t)
{
    const LinkState now = state();
    SetString(data, now == Connected || now == Disconnected || now == Connecting ? QByteArray() : m_reason);
}
