// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialDevice.h"

#include "platform/NetworkPort.h"
#include "platform/PortMap.h"
#include "platform/PortTarget.h"
#include "platform/SerialOpener.h"
#include "shared/Codepage.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <climits>
#include <sys/ioctl.h>

namespace {

int waitSlice(const QDeadlineTimer &deadline)
{
    return int(qBound(qint64(0), deadline.remainingTime(), qint64(INT_MAX)));
}

} // namespace

SerialDevice::SerialDevice(QObject *parent) : QObject(parent)
{
    attach(std::make_unique<QSerialPort>());
    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, &SerialDevice::dropQueued);
    connect(&m_opener, &SerialOpener::finished, this, &SerialDevice::handleOpened);
    connect(&m_network, &NetworkPort::connected, this, &SerialDevice::handleConnected);
    connect(&m_network, &NetworkPort::failed, this, &SerialDevice::handleNetworkFailed);
    connect(&m_network, &NetworkPort::readyRead, this, &SerialDevice::handleReadyRead);
    connect(&m_network, &NetworkPort::bytesWritten, this, &SerialDevice::handleBytesWritten);
}

void SerialDevice::attach(std::unique_ptr<QSerialPort> port)
{
    m_port = std::move(port);
    connect(m_port.get(), &QSerialPort::errorOccurred, this, &SerialDevice::handleError);
    connect(m_port.get(), &QSerialPort::readyRead, this, &SerialDevice::handleReadyRead);
    connect(m_port.get(), &QSerialPort::bytesWritten, this, &SerialDevice::handleBytesWritten);
}

SerialDevice::~SerialDevice()
{
    close();
}

bool SerialDevice::linkUp() const
{
    return m_networked ? m_network.isConnected() : m_port->isOpen();
}

bool SerialDevice::open(int number, const SerialSettings &settings)
{
    begin(QString(), number, settings);
    return openNow();
}

bool SerialDevice::open(const QString &target, const SerialSettings &settings)
{
    begin(target, 0, settings);
    return openNow();
}

bool SerialDevice::openNow()
{
    const QString text = targetText();
    if (ParsePortTarget(text).isNetwork()) {
        m_failure = SerialDiagnosis{SerialProblem::Other,
                                    ToCp1251(text) + " is a network port: it opens in the background only"};
        return false;
    }
    if (!claim(text)) return false;
    const QString device = devicePath();
    m_open = !device.isEmpty() && OpenSerialPort(*m_port, device, m_settings);
    if (!m_open) m_owner.release();
    return m_open;
}

void SerialDevice::startOpen(int number, const SerialSettings &settings)
{
    begin(QString(), number, settings);
    startNow();
}

void SerialDevice::startOpen(const QString &target, const SerialSettings &settings)
{
    begin(target, 0, settings);
    startNow();
}

void SerialDevice::startNow()
{
    m_opening = true;
    const QString text = targetText();
    if (!claim(text)) {
        failLater();
        return;
    }
    if (ParsePortTarget(text).isNetwork()) {
        startNetwork(text);
        return;
    }
    const QString device = devicePath();
    if (device.isEmpty() || !m_opener.start(device, m_settings)) failLater();
}

void SerialDevice::begin(const QString &target, int number, const SerialSettings &settings)
{
    close();
    m_number = number;
    m_target = target;
    m_settings = settings;
    m_failure = SerialDiagnosis{SerialProblem::Other, QByteArray()};
}

QString SerialDevice::targetText() const
{
    return m_number != 0 ? PortTargetText(m_number) : m_target;
}

// Takes the port's owner lock (see PortOwner); false, with the reason in failure(), when another opener
// has the port.
bool SerialDevice::claim(const QString &target)
{
    const QByteArray port = m_number != 0 ? "COM " + QByteArray::number(m_number) : ToCp1251(target);
    return m_owner.claim(target, port, m_failure);
}

void SerialDevice::startNetwork(const QString &text)
{
    m_networked = true;
    m_network.start(ParsePortTarget(text), m_settings);
}

// The open failed before anything ran in the background: the caller hears it as it would otherwise,
// after the call.
void SerialDevice::failLater()
{
    const quint64 attempt = m_attempt;
    QTimer::singleShot(0, this, [this, attempt] {
        if (attempt != m_attempt || !m_opening) return;
        m_opening = false;
        letGo();
        emit openFinished(false);
    });
}

void SerialDevice::handleConnected()
{
    m_networkUp = true;
    if (m_opening) {
        m_opening = false;
        m_open = true;
        emit openFinished(true);
    } else if (m_open) {
        emit back();
    }
}

void SerialDevice::handleNetworkFailed(const QByteArray &reason)
{
    m_failure = SerialDiagnosis{SerialProblem::Other, reason};
    if (m_opening) {
        m_opening = false;
        letGo();
        emit openFinished(false);
        return;
    }
    // A link that was up is lost; an attempt to bring it back that failed ends quietly.
    if (!m_networkUp) return;
    m_networkUp = false;
    m_queued.clear();
    m_expiry.stop();
    emit lost();
}

void SerialDevice::reopen()
{
    if (!isLost()) return;
    if (m_networked) {
        if (!m_network.isConnecting()) m_network.restart();
        return;
    }
    if (m_opener.isBusy()) return;
    // The device may come back behind another name (a link that leads elsewhere now): its own lock.
    const QString device = devicePath();
    if (!device.isEmpty() && claim(targetText())) m_opener.start(device, m_settings);
}

void SerialDevice::handleOpened(QSerialPort *opened)
{
    std::unique_ptr<QSerialPort> port(opened);
    if (m_opening) {
        m_opening = false;
        if (port) {
            attach(std::move(port));
            m_open = true;
        }
        emit openFinished(m_open);
        return;
    }
    if (!port || !isLost()) return;
    attach(std::move(port));
    emit back();
}

QString SerialDevice::devicePath() const
{
    const QString path = targetText();
    if (path.isEmpty() || ParsePortTarget(path).isNetwork()) return QString();
    // Qt SerialPort keeps a device to one opener with a lock file named after the path it opens (and with
    // TIOCEXCL, which root passes through). A link is followed first, so that one device reached by two
    // names (a COMn link and its target, two links) is still opened only once. A device that is not there
    // fails here at once: Qt SerialPort would write and sync its lock file first, some 10 ms a port, which
    // made the start-up scan of 26 port numbers take a quarter of a second.
    return QFileInfo(path).canonicalFilePath();
}

void SerialDevice::close()
{
    ++m_attempt;
    m_opener.cancel();
    m_opening = false;
    m_open = false;
    m_queued.clear();
    m_expiry.stop();
    letGo();
}

// Lets go of the device or the connection.
void SerialDevice::letGo()
{
    if (m_port->isOpen()) m_port->close();
    dropNetwork();
    m_owner.release();
}

void SerialDevice::dropNetwork()
{
    m_networkUp = false;
    m_networked = false;
    m_network.close();
}

qint64 SerialDevice::write(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs)
{
    if (m_networked) return writeNetwork(bytes, constantMs, perByteMs);
    if (!m_port->isOpen() || bytes.isEmpty() || m_port->write(bytes) != bytes.size()) return 0;
    // Bytes coming in meanwhile must not stall the wait on a full input buffer: no limit until it ends.
    const qint64 limit = m_port->readBufferSize();
    m_port->setReadBufferSize(0);
    const QDeadlineTimer deadline(qMax<qint64>(0, constantMs + perByteMs * bytes.size()));
    do {
        m_port->waitForBytesWritten(waitSlice(deadline));
    } while (m_port->isOpen() && m_port->bytesToWrite() > 0 && !deadline.hasExpired());
    m_port->setReadBufferSize(limit);
    if (!m_port->isOpen()) return 0;
    if (m_port->bytesToWrite() == 0) return bytes.size();
    m_port->clear(QSerialPort::Output);
    return 0;
}

qint64 SerialDevice::writeNetwork(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs)
{
    if (!m_network.isConnected() || bytes.isEmpty()) return 0;
    const QDeadlineTimer deadline(qMax<qint64>(0, constantMs + perByteMs * bytes.size()));
    m_network.write(bytes);
    waitWritten(deadline);
    if (!m_networked || !m_network.isConnected()) return 0;
    if (m_network.bytesToWrite() == 0) return bytes.size();
    m_network.clearOutput();
    return 0;
}

// Waits until the system has taken what is queued for the network port, at most until `deadline`.
void SerialDevice::waitWritten(const QDeadlineTimer &deadline)
{
    while (m_networked && m_network.isConnected() && m_network.bytesToWrite() > 0 && !deadline.hasExpired())
        if (!m_network.waitForBytesWritten(waitSlice(deadline))) break;
}

qint64 SerialDevice::queue(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs, qint64 maxQueued)
{
    if (!linkUp() || bytes.isEmpty()) return 0;
    if (!m_queued.empty() && m_queued.front().deadline.hasExpired()) dropQueued();
    if (toWrite() + bytes.size() > maxQueued) dropQueued();
    const QDeadlineTimer deadline(qMax<qint64>(0, constantMs + perByteMs * bytes.size()));
    if (m_networked) {
        // The count the queue keeps is the bytes on the wire (with the telnet escapes).
        m_queued.push_back({m_network.write(bytes), deadline});
        if (m_queued.size() == 1) startExpiry();
        return bytes.size();
    }
    if (m_port->write(bytes) != bytes.size()) return 0;
    m_queued.push_back({bytes.size(), deadline});
    if (m_queued.size() == 1) startExpiry();
    // The driver usually takes the text at once; a device that takes nothing more does not hold the caller.
    const qint64 limit = m_port->readBufferSize();
    m_port->setReadBufferSize(0);
    if (m_port->isOpen()) m_port->waitForBytesWritten(0);
    if (m_port->isOpen()) m_port->setReadBufferSize(limit);
    return m_port->isOpen() ? bytes.size() : 0;
}

qint64 SerialDevice::toWrite() const
{
    return m_networked ? m_network.bytesToWrite() : m_port->bytesToWrite();
}

void SerialDevice::finishQueued()
{
    if (m_queued.empty() || !linkUp()) return;
    const QDeadlineTimer deadline = m_queued.back().deadline;
    if (m_networked) {
        waitWritten(deadline);
        return;
    }
    while (m_port->isOpen() && m_port->bytesToWrite() > 0 && !deadline.hasExpired())
        m_port->waitForBytesWritten(waitSlice(deadline));
}

void SerialDevice::handleBytesWritten(qint64 count)
{
    while (count > 0 && !m_queued.empty()) {
        const qint64 taken = qMin(count, m_queued.front().size);
        m_queued.front().size -= taken;
        count -= taken;
        if (m_queued.front().size == 0) m_queued.pop_front();
    }
    if (m_queued.empty())
        m_expiry.stop();
    else
        startExpiry();
}

void SerialDevice::startExpiry()
{
    m_expiry.start(int(qMin<qint64>(m_queued.front().deadline.remainingTime(), INT_MAX)));
}

void SerialDevice::dropQueued()
{
    m_expiry.stop();
    m_queued.clear();
    if (m_networked)
        m_network.clearOutput();
    else if (m_port->isOpen() && m_port->bytesToWrite() > 0)
        m_port->clear(QSerialPort::Output);
}

QByteArray SerialDevice::read(qint64 maxSize)
{
    if (m_networked) return m_network.read(maxSize);
    QByteArray bytes;
    while (m_port->isOpen() && bytes.size() < maxSize) {
        if (m_port->bytesAvailable() == 0 && !fetchFromDriver()) break;
        const QByteArray chunk = m_port->read(qMin(maxSize - bytes.size(), m_port->bytesAvailable()));
        if (chunk.isEmpty()) break;
        bytes += chunk;
    }
    return bytes;
}

qint64 SerialDevice::bytesWaiting() const
{
    if (m_networked) return m_network.isConnected() ? m_network.bytesAvailable() : -1;
    if (!m_port->isOpen()) return -1;
    const qint64 queued = driverQueue();
    return queued < 0 ? -1 : m_port->bytesAvailable() + queued;
}

bool SerialDevice::purge(QSerialPort::Directions directions)
{
    if (!linkUp()) return false;
    if (m_networked) {
        if (directions & QSerialPort::Input) m_network.clearInput();
        if (directions & QSerialPort::Output) m_network.clearOutput();
        return true;
    }
    const bool done = m_port->clear(directions);
    if (directions & QSerialPort::Input) resumeReading();
    return done;
}

bool SerialDevice::lowerModemLines()
{
    if (!linkUp()) return false;
    if (m_networked) return true;
    // A pseudo-terminal has no modem lines and refuses to set them as an unsupported operation; any other
    // failure is a device that cannot be set up.
    const auto lowered = [this](bool done) {
        return done || m_port->error() == QSerialPort::UnsupportedOperationError;
    };
    return lowered(m_port->setDataTerminalReady(false)) && lowered(m_port->setRequestToSend(false));
}

bool SerialDevice::readModemLines(ModemLines &lines)
{
    if (!linkUp()) return false;
    if (m_networked) {
        lines = ModemLines();
        return true;
    }
    m_port->clearError();
    const QSerialPort::PinoutSignals pins = m_port->pinoutSignals();
    if (m_port->error() != QSerialPort::NoError) return false;
    lines.cts = pins.testFlag(QSerialPort::ClearToSendSignal);
    lines.dsr = pins.testFlag(QSerialPort::DataSetReadySignal);
    lines.ring = pins.testFlag(QSerialPort::RingIndicatorSignal);
    lines.rlsd = pins.testFlag(QSerialPort::DataCarrierDetectSignal);
    return true;
}

void SerialDevice::handleError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // The device failed or has gone (a USB adapter pulled out, the other side of a pseudo-terminal
        // closed). Left open it would report the failure again at every turn of the event loop, so it is
        // let go here; isOpen() stays true until close(), writes report 0 and reads find nothing.
        if (m_port->isOpen()) {
            m_queued.clear();
            m_expiry.stop();
            m_port->close();
            emit lost();
        }
        break;
    default:
        // Everything else fails one operation only, which reports it through its own result.
        break;
    }
}

void SerialDevice::handleReadyRead()
{
    emit bytesArrived(bytesWaiting());
}

bool SerialDevice::fetchFromDriver()
{
    // Only with bytes in the driver: a wait that finds nothing would count as a time-out error.
    return driverQueue() > 0 && m_port->waitForReadyRead(0);
}

qint64 SerialDevice::driverQueue() const
{
    int count = 0;
    if (::ioctl(int(m_port->handle()), TIOCINQ, &count) == -1) return -1;
    return count;
}

void SerialDevice::resumeReading()
{
    // Qt stops reading while its buffer is full and a purge does not restart it; setting the limit does.
    m_port->setReadBufferSize(m_port->readBufferSize());
}
