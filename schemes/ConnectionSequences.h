// The connection panel's own logic: the connect and disconnect sequences, the end of a port scan, the
// port check, the status message and the remembered port.
#pragma once

#include "runtime/TEventPoint.h"

class TConnectionSequences : public TDebug
{
  public:
    void doConnect(TData &data, uint16_t index);
    void doDisconnect(TData &data, uint16_t index);
    // The link port's answer to an open: the port number, or 0 on failure.
    void doOpened(TData &data, uint16_t index);
    void doScanDone(TData &data, uint16_t index);
    void doCheckPorts(TData &data, uint16_t index);
    // A port text picked by the user, or loaded from the settings file.
    void doPortPicked(TData &data, uint16_t index);
    void doPortLoaded(TData &data, uint16_t index);

    void getConnected(TData &data, uint16_t index);
    void getPortDigits(TData &data, uint16_t index);
    void getRememberedPort(TData &data, uint16_t index);
    void getStatus(TData &data, uint16_t index);

    // Link port.
    TEventPoint onOpenLink;
    TEventPoint onCloseLink;
    TEventPoint onPurgeInput;
    // Control states (1 enabled or visible, 0 not).
    TEventPoint onConnectEnabled;
    TEventPoint onDisconnectEnabled;
    TEventPoint onRescanEnabled;
    TEventPoint onListsEnabled;
    TEventPoint onResultPicturesVisible;
    TEventPoint onFailurePicture;
    TEventPoint onSuccessPicture;
    TEventPoint onPortsFoundPicture;
    TEventPoint onShowWarning;
    TEventPoint onSelectPort;
    TEventPoint onSearchPort;
    // The status message was stored.
    TEventPoint onStatus;
    TEventPoint onRetryStart;
    TEventPoint onRetryStop;
    // Events of the panel.
    TEventPoint onLinkStateChanged;
    TEventPoint onPortsAvailable;
    TEventPoint onConnectStarted;
    TEventPoint onDisconnectStarted;
    TEventPoint onConnectedFlagChanged;
    TEventPoint onControlsEnabled;

    // The port list: its selected text and its item count.
    TEventPoint dtSelectedPort;
    TEventPoint dtPortCount;

  private:
    void setStatus(const QByteArray &message);
    void setConnected(int32_t connected);
    void takePortText(const QByteArray &text);

    QByteArray m_portDigits;
    QByteArray m_rememberedPort;
    QByteArray m_status;
    int32_t m_portCount = 0;
    int32_t m_connected = 0;
    bool m_disconnecting = false;
};
