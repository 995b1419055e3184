#include "schemes/ConnectionSequences.h"

#include "runtime/Read.h"

void TConnectionSequences::doConnect(TData &, uint16_t)
{
    FireNone(onOpenLink);
    FireInteger(onLinkStateChanged, 1);
    FireInteger(onResultPicturesVisible, 1);
    FireInteger(onConnectEnabled, 0);
    FireInteger(onDisconnectEnabled, 1);
    setConnected(1);
    FireNone(onConnectStarted);
    FireNone(onPurgeInput);
    FireInteger(onRescanEnabled, 0);
    FireInteger(onListsEnabled, 0);
}

void TConnectionSequences::doDisconnect(TData &, uint16_t)
{
    // Stopping a pending retry reports back here; that report is not a second disconnect. Stopping it
    // also keeps a retry that was started before this disconnect from ending a later connection.
    if (m_disconnecting) return;
    m_disconnecting = true;
    FireNone(onRetryStop);
    FireNone(onCloseLink);
    FireInteger(onLinkStateChanged, 0);
    FireInteger(onResultPicturesVisible, 0);
    FireInteger(onDisconnectEnabled, 0);
    FireInteger(onConnectEnabled, 1);
    FireNone(onDisconnectStarted);
    setStatus(QByteArray());
    FireInteger(onRescanEnabled, 1);
    setConnected(0);
    FireInteger(onListsEnabled, 1);
    m_disconnecting = false;
}

void TConnectionSequences::doOpened(TData &data, uint16_t)
{
    if (ToInteger(data) == 0) {
        setStatus("Connect failed!");
        FireNone(onFailurePicture);
        FireNone(onRetryStart);
    } else {
        setStatus("Connect successfully.");
        FireNone(onSuccessPicture);
    }
}

void TConnectionSequences::doDeviceLost(TData &, uint16_t)
{
    setStatus("Device lost! Reconnecting...");
    FireNone(onFailurePicture);
}

void TConnectionSequences::doDeviceBack(TData &, uint16_t)
{
    setStatus("Device back. Connect successfully.");
    FireNone(onSuccessPicture);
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
        FireInteger(onWarningVisible, 1);
        FireNone(onRescanStart);
        return;
    }
    FireInteger(onWarningVisible, 0);
    FireInteger(onControlsEnabled, 1);
    FireInteger(onRescanEnabled, 1);
    FireInteger(onConnectEnabled, 1);
    FireInteger(onListsEnabled, 1);
    FireData(onPortsAvailable, data);
    FireNone(onPortsFoundPicture);
}

void TConnectionSequences::doRescan(TData &, uint16_t)
{
    FireNone(onScanPorts);
    if (m_portCount == 0) return;
    FireNone(onRescanStop);
    // As at start, the remembered port is the one chosen, not the first one found.
    if (!m_rememberedPort.isEmpty()) choosePort(m_rememberedPort);
    TData check = m_checkData;
    doCheckPorts(check, 0);
}

void TConnectionSequences::doPortPicked(TData &data, uint16_t)
{
    takePortText(ToString(data));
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
