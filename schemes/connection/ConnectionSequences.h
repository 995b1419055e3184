// SPDX-License-Identifier: GPL-3.0-or-later
// The connection panel's own logic: the connect and disconnect sequences, the end of a port scan, the
// port check, the status message, the state picture, the remembered port and the wait for it. It holds the
// one link state every part of the program reads (LinkState below).
#pragma once

#include "runtime/TEventPoint.h"

class TConnectionSequences : public TDebug
{
  public:
    // The state pictures, in the order the panel makes them.
    enum Picture : int32_t { PortsFoundPicture, IdlePicture, FailurePicture, SuccessPicture, PictureCount };
    // The link: closed; waiting for the remembered port; open; open but its device went away (it is
    // reopened by itself); closed after a failed connect (the reason stays until the next attempt); a
    // connect to a network port going on in the background (a device's open ends before its answer is
    // back).
    enum LinkState : int32_t { Disconnected, Waiting, Connected, Lost, Failed, Connecting, LinkStateCount };
    // The names of the states, as the status of the command socket gives them.
    static constexpr const char *LinkStateNames[LinkStateCount] = {"disconnected", "waiting", "connected",
                                                                   "lost",         "failed",  "connecting"};

    void doConnect(TData &data, uint16_t index);
    // The automatic connect: the remembered port when a scan finds it, otherwise a wait for it (the
    // ports are scanned again at each rescan tick until it is there). A network port it does not reach is
    // waited for as well, tried again at each tick.
    void doConnectLink(TData &data, uint16_t index);
    void doDisconnect(TData &data, uint16_t index);
    // The link port's answer to an open: the port number, or 0 on failure. It may come after the open's
    // own call (doOpening), and ends the connect that waited for it.
    void doOpened(TData &data, uint16_t index);
    // The link port's open goes on in the background (a network port), with the port number.
    void doOpening(TData &data, uint16_t index);
    // The link's device went away while connected (the reason, "" for the plain one), and came back.
    void doDeviceLost(TData &data, uint16_t index);
    void doDeviceBack(TData &data, uint16_t index);
    // The device that went away came back as another device (the reason as text): it stays lost, with
    // that reason shown and logged once.
    void doDeviceRefused(TData &data, uint16_t index);
    void doScanDone(TData &data, uint16_t index);
    // With no free port, shows why the ports that are there cannot be opened, or the warning when none is
    // there, and starts the rescans, each of which runs doRescan.
    void doCheckPorts(TData &data, uint16_t index);
    // Scans again; the first scan that finds a port (or, while waiting, the remembered port) stops the
    // rescans and runs the port check (or the connect).
    void doRescan(TData &data, uint16_t index);
    // A port text picked by the user, or loaded from the settings file.
    void doPortPicked(TData &data, uint16_t index);
    void doPortLoaded(TData &data, uint16_t index);

    // 1 only while the port is open and its device there.
    void getConnected(TData &data, uint16_t index);
    void getPortDigits(TData &data, uint16_t index);
    // "COM 3": the port the link is about (open, waited for, failed or chosen); empty when there is none.
    void getPortName(TData &data, uint16_t index);
    void getRememberedPort(TData &data, uint16_t index);
    void getStatus(TData &data, uint16_t index);
    // The name of the link state (LinkStateNames), and why it is not connected (one line; empty while
    // connected or plainly disconnected).
    void getLinkState(TData &data, uint16_t index);
    void getLinkReason(TData &data, uint16_t index);

    // Link port.
    TEventPoint onOpenLink;
    TEventPoint onCloseLink;
    TEventPoint onPurgeInput;
    // Control states (1 enabled or visible, 0 not).
    TEventPoint onConnectEnabled;
    TEventPoint onDisconnectEnabled;
    TEventPoint onRescanEnabled;
    TEventPoint onListsEnabled;
    // One state picture is visible at a time: each gets 1 when it is the one, 0 otherwise.
    TEventPoint onPictureVisible[PictureCount];
    // 1 shows the no-free-port warning, 0 hides it.
    TEventPoint onWarningVisible;
    TEventPoint onRescanStart;
    TEventPoint onRescanStop;
    TEventPoint onScanPorts;
    TEventPoint onSelectPort;
    TEventPoint onSearchPort;
    // The status message was stored.
    TEventPoint onStatus;
    // Events of the panel.
    TEventPoint onLinkStateChanged;
    TEventPoint onPortsAvailable;
    TEventPoint onConnectStarted;
    TEventPoint onDisconnectStarted;
    TEventPoint onConnectedFlagChanged;
    TEventPoint onControlsEnabled;
    // The remembered port changed by a connect to another port.
    TEventPoint onSelectionChanged;
    // 1 when the open link's device went away, 0 when it is back or the link is closed.
    TEventPoint onLinkLost;
    // The link is open again after a time without it (the device that went away is back, or the port
    // waited for was found and opened): the pages send again what the encoder may have missed.
    TEventPoint onLinkBack;
    // The link is up, after every connect and return: what waited for it goes out.
    TEventPoint onLinkUp;

    // The port list: its selected text and its item count.
    TEventPoint dtSelectedPort;
    TEventPoint dtPortCount;
    // Why the port of the port digits cannot be opened, one line; and 1 when there is no device at all.
    TEventPoint dtPortProblem;
    // Why the ports that are there cannot be opened, a few lines; empty when none is there or refused.
    TEventPoint dtPortsRefused;
    TEventPoint dtPortMissing;

  private:
    // Opens the link; false (with the reason in m_failure) when the open failed or goes on in the
    // background (m_connecting).
    bool openLink();
    // The Connect button's connect, or the automatic one (`automatic`).
    void connectNow(bool automatic);
    void takeOpened(int32_t number);
    // A connect that went on in the background is over: as doConnect or the wait goes on after an open.
    void finishConnecting();
    void enterConnecting();
    // The remembered port waited for is open.
    void enterWaitedFor();
    // The connected state after an open that worked, and the failed state after one that did not.
    void enterConnected();
    void enterFailed();
    void setStatus(const QByteArray &message);
    void setOpen(bool open);
    void reportConnected();
    void choosePort(const QByteArray &text);
    void takePortText(const QByteArray &text);
    // Selects the remembered port in the list; true when it is there (or when none is remembered).
    bool chooseRemembered();
    void startWaiting();
    void stopWaiting();
    // The wait's status line and reason; the log hears of each new reason.
    void reportWaiting();
    // While no free port is known: the reason the ports there cannot be opened in the status, or the
    // no-free-port warning; the log hears of each new reason.
    void reportNoFreePort();
    void setLost(bool lost);
    void showPicture();
    LinkState state() const;

    QByteArray m_portDigits;
    QByteArray m_rememberedPort;
    QByteArray m_status;
    // The status message of the last attempt when it failed: it stays until the next attempt.
    QByteArray m_failure;
    // Why the link is not up, for the states that have a reason.
    QByteArray m_reason;
    // The reason last written to the log while waiting.
    QByteArray m_loggedProblem;
    // Why the ports there cannot be opened, as last shown (and logged) while no free port was known.
    QByteArray m_refusal;
    // What the port check was run with, for the check a later rescan runs.
    TData m_checkData;
    int32_t m_portCount = 0;
    // The panel is in its connected state: the port was opened, and Disconnect is what ends it.
    bool m_open = false;
    bool m_opened = false;
    bool m_portsFound = false;
    bool m_waiting = false;
    bool m_lost = false;
    // An open goes on in the background; its answer ends the connect (or the wait's attempt).
    bool m_connecting = false;
    // The connect in progress is the automatic one.
    bool m_automatic = false;
};
