// SPDX-License-Identifier: GPL-3.0-or-later
// One serial device reached by its port number or its target, on Qt SerialPort or, for a serial device
// server on the network, on NetworkPort: the part the probe port and the link port elements share (finding
// the device, exclusive open, line settings, bounded writes, reads of what is waiting, and losing the
// device).
#pragma once

#include "platform/NetworkPort.h"
#include "platform/PortOwner.h"
#include "platform/SerialOpener.h"
#include "platform/SerialProblem.h"
#include "platform/SerialSettings.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QSerialPort>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>

struct ModemLines
{
    bool cts = false;
    bool dsr = false;
    bool ring = false;
    bool rlsd = false;
};

class SerialDevice : public QObject
{
    Q_OBJECT

  public:
    explicit SerialDevice(QObject *parent = nullptr);
    ~SerialDevice() override;

    // Opens port `number` (the target PortTargetText gives) for reading and writing, exclusively, with no
    // flow control; false leaves it closed. Every open, and every return of a lost device, first takes the
    // port's owner lock (PortOwner), held until close(): a port another opener has is not touched.
    bool open(int number, const SerialSettings &settings);
    // The same for `target`, a device path or a network target (PortTarget). A device opens here; a
    // network target is never waited for: false, with failure() saying so (see startOpen).
    bool open(const QString &target, const SerialSettings &settings);
    // Starts opening port `number` or `target` without holding the caller, a device on the opener's
    // thread, a network target by an asynchronous name lookup and connection; openFinished() follows,
    // never from within this call. Until then isOpening() is true and the port is not usable.
    void startOpen(int number, const SerialSettings &settings);
    void startOpen(const QString &target, const SerialSettings &settings);
    void close();
    // From a successful open until close(), also after the device has gone away.
    bool isOpen() const { return m_open; }
    bool isOpening() const { return m_opening; }
    // Why the last open of a network target, or its link, failed, in the operator's words ("Connection
    // refused by HOST:PORT", "Port busy: ...", "COM 3 is in use by profile NAME"); for a device the owner
    // lock's refusal, otherwise DiagnoseSerialPort tells.
    const SerialDiagnosis &failure() const { return m_failure; }

    // Writes all of `bytes` and waits until the driver has taken them, at most constantMs + perByteMs for
    // each byte. Returns the count, or 0 when the write failed or timed out (what was not written by then
    // is discarded).
    qint64 write(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs);
    // Hands `bytes` to the port without waiting for a stalled device: what the driver does not take at
    // once is written as the event loop turns. A text still not written `constantMs + perByteMs * size`
    // after it was queued is dropped with everything queued behind it, and a text that would push the queue
    // past `maxQueued` bytes replaces what is queued, so the device gets the current texts, not old ones.
    // Returns the count queued, or 0 when the port is not usable.
    qint64 queue(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs, qint64 maxQueued);
    // Waits until the driver has taken what is queued, at most until the last queued text's own time-out:
    // a text handed over just before the port closes (the program's last command) still goes out.
    void finishQueued();
    // True while the device has gone away since a successful open, until close() or a reopen().
    bool isLost() const { return m_open && !linkUp(); }
    // Starts opening the device that went away again, under the same port number and settings, without
    // holding the caller; back() follows when it is open. Nothing happens while it is not lost or while an
    // earlier attempt is still running; an attempt that finds no device ends quietly.
    void reopen();
    // Up to `maxSize` of the bytes waiting, without waiting for more.
    QByteArray read(qint64 maxSize);
    // Bytes received and not read yet (the program's buffer and the driver's); -1 when it cannot be told.
    qint64 bytesWaiting() const;
    bool purge(QSerialPort::Directions directions);
    // RTS and DTR off. A device without modem lines (a pseudo-terminal, a network port) counts as done.
    bool lowerModemLines();
    bool readModemLines(ModemLines &lines);

  signals:
    // The open startOpen() began is over: the port is open, or it stays closed (see failure()).
    void openFinished(bool opened);
    // New bytes came in; `waiting` as bytesWaiting().
    void bytesArrived(qint64 waiting);
    // The open device failed or went away and was let go of.
    void lost();
    // The device that went away is open again.
    void back();

  private:
    bool linkUp() const;
    bool openNow();
    void startNow();
    QString targetText() const;
    bool claim(const QString &target);
    void begin(const QString &target, int number, const SerialSettings &settings);
    void startNetwork(const QString &text);
    void failLater();
    void handleConnected();
    void handleNetworkFailed(const QByteArray &reason);
    void dropNetwork();
    void handleError(QSerialPort::SerialPortError error);
    void handleReadyRead();
    bool fetchFromDriver();
    qint64 driverQueue() const;
    void resumeReading();
    QString devicePath() const;
    void attach(std::unique_ptr<QSerialPort> port);
    void handleOpened(QSerialPort *opened);
    void letGo();
    void handleBytesWritten(qint64 count);
    qint64 writeNetwork(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs);
    void waitWritten(const QDeadlineTimer &deadline);
    qint64 toWrite() const;
    void dropQueued();
    void startExpiry();

    struct Queued
    {
        qint64 size;
        QDeadlineTimer deadline;
    };

    std::unique_ptr<QSerialPort> m_port;
    // Instead of m_port while the target is a network port (m_networked).
    NetworkPort m_network;
    bool m_networked = false;
    // Keeps the port to one opener, in this program and in any other instance of it.
    PortOwner m_owner;
    bool m_open = false;
    bool m_opening = false;
    // The network port's link is up (or was, until its failure is handled).
    bool m_networkUp = false;
    // Outcomes of startOpen() on their way; one from before a close() or another open is not delivered.
    quint64 m_attempt = 0;
    // The port number opened, or 0 with the target text opened in m_target.
    int m_number = 0;
    QString m_target;
    SerialDiagnosis m_failure;
    SerialSettings m_settings;
    SerialOpener m_opener;
    // The texts queued, oldest first, with what of them the driver has not taken yet.
    std::deque<Queued> m_queued;
    QTimer m_expiry;
};
