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
    // The link's device went away while connected, and came back.
    void doDeviceLost(TData &data, uint16_t index);
    void doDeviceBack(TData &data, uint16_t index);
    void doScanDone(TData &data, uint16_t index);
    // With no free port, shows the warning and starts the rescans, each of which runs doRescan.
    void doCheckPorts(TData &data, uint16_t index);
    // Scans again; the first scan that finds a port stops the rescans and runs the port check.
    void doRescan(TData &data, uint16_t index);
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
    // 1 shows the no-free-port warning, 0 hides it.
    TEventPoint onWarningVisible;
    TEventPoint onRescanStart;
    TEventPoint onRescanStop;
    TEventPoint onScanPorts;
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
    void choosePort(const QByteArray &text);
    void takePortText(const QByteArray &text);

    QByteArray m_portDigits;
    QByteArray m_rememberedPort;
    QByteArray m_status;
    // What the port check was run with, for the check a later rescan runs.
    TData m_checkData;
    int32_t m_portCount = 0;
    int32_t m_connected = 0;
    bool m_disconnecting = false;
};
