// SPDX-License-Identifier: GPL-3.0-or-later
// The link port: the serial port every byte to and from the encoder passes through. Port events come from
// Qt's signals on the user-interface thread.
#pragma once

#include "platform/SerialDevice.h"
#include "runtime/TEventPoint.h"

#include <QTimer>

class THIComAsync : public TDebug
{
  public:
    THIComAsync();
    ~THIComAsync() override;

    // Port text when the Port data input gives nothing: "COM7", "com7" and "7" name port 7.
    QByteArray Port = "Com1";
    int32_t Baud = 9600;
    // Index into none, odd, even, mark, space.
    int32_t Parity = 0;
    // Data bits minus 5.
    int32_t DataBits = 3;
    // Index into one, one and a half, two.
    int32_t StopBits = 0;
    // Bytes of input the port holds; InputNearlyFull fires when 80 % of it is waiting.
    int32_t InputQueueSize = 4096;
    // Milliseconds: a write of n bytes may take WriteTotalConstant + WriteTotalMultiplier * n.
    int32_t WriteTotalMultiplier = 100;
    int32_t WriteTotalConstant = 1000;

    // Milliseconds between attempts to open the port again after its device went away while open.
    int32_t ReopenInterval = 3000;

    TEventPoint onOpened;
    // A port mapped to a network target opens in the background (see doOpen): this fires with the port
    // number when that open starts, Opened when it is over.
    TEventPoint onOpening;
    TEventPoint onSent;
    TEventPoint onReceived;
    TEventPoint onBeforeOpen;
    TEventPoint onBeforeClose;
    TEventPoint onClosed;
    TEventPoint onCtsChanged;
    TEventPoint onDsrChanged;
    TEventPoint onRlsdChanged;
    TEventPoint onCharsArrived;
    TEventPoint onInputNearlyFull;
    // Qt SerialPort reports no event character, break, ring or line error and no end of output; these
    // exist for the wiring and never fire.
    TEventPoint onFlagCharArrived;
    TEventPoint onOutputEmpty;
    TEventPoint onBreakDetected;
    TEventPoint onRing;
    TEventPoint onLineError;
    // The device went away while open, with the reason for a network port ("" for a device); the port is
    // tried again every ReopenInterval until it is back or closed.
    TEventPoint onDeviceLost;
    // The device that went away is open again, with the port number.
    TEventPoint onDeviceBack;
    // The device that went away is back as another device (see PortIdentityRefusal): it is not opened,
    // and this fires with the reason at each attempt, which go on.
    TEventPoint onDeviceRefused;
    // A connect or a return remembered a new identity for the port's device, with the port number.
    TEventPoint onIdentityRemembered;
    TEventPoint dtPort;
    TEventPoint dtBaud;

    // Only while closed: BeforeOpen, then Opened with the port number (0 on failure), then CtsChanged,
    // DsrChanged and RlsdChanged with 1 for each line that is on. A port mapped to a network target is
    // never waited for: BeforeOpen and Opening, and Opened (with the lines) follows from the event loop
    // once the connection is up or has failed.
    void doOpen(TData &data, uint16_t index);
    // Only while open: BeforeClose, CtsChanged 0, DsrChanged 0, RlsdChanged 0, Closed. An open still
    // going on in the background is cancelled without any event.
    void doClose(TData &data, uint16_t index);
    // Only while open: queues the whole text for the port and fires Sent with the count, 0 when the port
    // is not usable. A stalled port never holds the caller; see SerialDevice::queue for what is dropped.
    void doSend(TData &data, uint16_t index);
    // Only while open: fires Received with up to n of the bytes waiting (possibly none).
    void doReadInput(TData &data, uint16_t index);
    void doPurgeInput(TData &data, uint16_t index);
    // The number of bytes waiting; leaves the record untouched while closed.
    void getInputCount(TData &data, uint16_t index);
    // Why the port the Port data input names cannot be opened, as one line for the operator (its device is
    // not the one it was, or as DiagnoseSerialPort says; for a network port, why its last connection
    // failed): asked after a failed open, or for a port a scan did not find.
    void getPortProblem(TData &data, uint16_t index);
    // 1 when there is no device at all for the port the Port data input names, 0 when there is one (that
    // may still refuse to open, or be another device than it was).
    void getPortMissing(TData &data, uint16_t index);

    // The port number a port text names; 1 for a text that names none between 1 and 256.
    static int32_t PortNumber(const QByteArray &text);

  private:
    bool makeSettings(int32_t baud, SerialSettings &settings) const;
    // Purges the port just opened and lowers its modem lines; closes it and gives false when that failed.
    bool prepareOpened();
    void enterOpened(int32_t number);
    void handleOpenFinished(bool opened);
    static bool isNetwork(int32_t number);
    void rememberIdentity(int32_t number);
    void fireModemLines();
    // Purges `purged` (what a close throws away) and closes the port.
    void closeLink(QSerialPort::Directions purged = QSerialPort::AllDirections);
    void handleArrival(qint64 waiting);
    bool reachesNearlyFull(qint64 waiting);
    void noteWaiting();
    void handleLost();
    void tryReopen();
    void handleBack();

    // Bytes queued for the port at most; a text beyond it replaces the older ones.
    static constexpr qint64 OutputQueueLimit = 4096;

    SerialDevice m_device;
    QTimer m_reopen;
    int32_t m_number = 0;
    qint64 m_waiting = 0;
};
