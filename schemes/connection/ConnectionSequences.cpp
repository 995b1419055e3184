// SPDX-License-Identifier: GPL-3.0-or-later
#include "schemes/connection/ConnectionSequences.h"

#include "runtime/Read.h"
#include "runtime/StderrLog.h"

namespace {

bool sameText(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray portName(int32_t number)
{
    return "COM " + QByteArray::number(number);
}

} // namespace

void TConnectionSequences::doConnect(TData &, uint16_t)
{
    stopWaiting();
    m_failure.clear();
    FireNone(onOpenLink);
    FireInteger(onLinkStateChanged, 1);
    FireInteger(onConnectEnabled, 0);
    FireInteger(onDisconnectEnabled, 1);
    setConnected(1);
    showPicture();
    FireNone(onConnectStarted);
    FireNone(onPurgeInput);
    FireInteger(onRescanEnabled, 0);
    FireInteger(onListsEnabled, 0);
}

void TConnectionSequences::doConnectLink(TData &data, uint16_t index)
{
    if (m_connected == 0 && !chooseRemembered()) {
        // The ports may have changed since the last scan.
        FireNone(onScanPorts);
        if (!chooseRemembered()) {
            startWaiting();
            return;
        }
    }
    doConnect(data, index);
}

void TConnectionSequences::doDisconnect(TData &, uint16_t)
{
    // Stopping a pending retry reports back here; that report is not a second disconnect. Stopping it
    // also keeps a retry that was started before this disconnect from ending a later connection.
    if (m_disconnecting) return;
    m_disconnecting = true;
    stopWaiting();
    FireNone(onRetryStop);
    FireNone(onCloseLink);
    setLost(false);
    FireInteger(onLinkStateChanged, 0);
    FireInteger(onDisconnectEnabled, 0);
    FireInteger(onConnectEnabled, 1);
    FireNone(onDisconnectStarted);
    // Why the last attempt failed stays in view until the next one.
    setStatus(m_failure);
    FireInteger(onRescanEnabled, 1);
    setConnected(0);
    showPicture();
    FireInteger(onListsEnabled, 1);
    m_disconnecting = false;
}

void TConnectionSequences::doOpened(TData &data, uint16_t)
{
    const int32_t number = ToInteger(data);
    if (number == 0) {
        const QByteArray problem = ToString(PullValue(dtPortProblem));
        m_failure = "Connect failed!\r\n" + problem;
        m_outcome = FailurePicture;
        setStatus(m_failure);
        LogLine("Connect failed! COM " + m_portDigits + ": " + problem);
        FireNone(onRetryStart);
        return;
    }
    m_outcome = SuccessPicture;
    setStatus("Connect successfully.");
    // The port that was opened is the one to open next time, however it was chosen.
    if (!sameText(m_rememberedPort, portName(number))) {
        m_rememberedPort = portName(number);
        FireNone(onSelectionChanged);
    }
}

void TConnectionSequences::doDeviceLost(TData &, uint16_t)
{
    m_outcome = FailurePicture;
    setStatus("Device lost! Reconnecting...");
    showPicture();
    LogLine("Link lost: COM " + m_portDigits + " went away; reconnecting");
    setLost(true);
}

void TConnectionSequences::doDeviceBack(TData &, uint16_t)
{
    m_outcome = SuccessPicture;
    setStatus("Device back. Connect successfully.");
    showPicture();
    LogLine("Link back: COM " + m_portDigits + " is open again");
    setLost(false);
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

void TConnectionSequences::doRescan(TData &data, uint16_t index)
{
    FireNone(onScanPorts);
    if (m_waiting) {
        if (!chooseRemembered()) {
            reportWaiting();
            return;
        }
        LogLine(m_rememberedPort + " is there: connecting");
        doConnect(data, index);
        if (m_failure.isEmpty()) FireNone(onWaitOver);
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
    m_loggedProblem.clear();
    FireNone(onRescanStop);
}

void TConnectionSequences::reportWaiting()
{
    const QByteArray problem = ToString(PullValue(dtPortProblem));
    setStatus("Waiting for " + m_rememberedPort + "...\r\n" + problem);
    if (problem == m_loggedProblem) return;
    m_loggedProblem = problem;
    LogLine("Waiting for " + m_rememberedPort + ": " + problem);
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
    if (m_connected != 0)
        shown = m_outcome;
    else if (m_waiting)
        shown = FailurePicture;
    for (int32_t picture = 0; picture < PictureCount; ++picture)
        FireInteger(onPictureVisible[picture], picture == shown ? 1 : 0);
}

void TConnectionSequences::setStatus(const QByteArray &message)
{
    m_status = message;
    FireNone(onStatus);
}

void TConnectionSequences::setConnected(int32_t connected)
{
    m_connected = connected;
    FireInteger(onConnectedFlagChanged, connected);
}

void TConnectionSequences::getConnected(TData &data, uint16_t)
{
    SetInteger(data, m_connected);
}

void TConnectionSequences::getPortDigits(TData &data, uint16_t)
{
    SetString(data, m_portDigits);
}

void TConnectionSequences::getRememberedPort(TData &data, uint16_t)
{
    SetString(data, m_rememberedPort);
}

void TConnectionSequences::getStatus(TData &data, uint16_t)
{
    SetString(data, m_status);
}
