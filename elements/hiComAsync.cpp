// SPDX-License-Identifier: GPL-3.0-or-later
#include "elements/hiComAsync.h"

#include "platform/PortIdentity.h"
#include "platform/PortMap.h"
#include "platform/SerialProblem.h"
#include "runtime/Read.h"

THIComAsync::THIComAsync()
{
    QObject::connect(&m_device, &SerialDevice::bytesArrived, &m_device,
                     [this](qint64 waiting) { handleArrival(waiting); });
    // Queued: the device may be found gone in the middle of a send, which finishes first.
    QObject::connect(
        &m_device, &SerialDevice::lost, &m_device, [this] { handleLost(); }, Qt::QueuedConnection);
    QObject::connect(&m_device, &SerialDevice::back, &m_device, [this] { handleBack(); });
    QObject::connect(&m_reopen, &QTimer::timeout, &m_device, [this] { tryReopen(); });
}

THIComAsync::~THIComAsync()
{
    // The program's last command (the reload "RM" at shutdown) is queued just before the link ends: it is
    // written out, not thrown away with the output buffer.
    m_device.finishQueued();
    closeLink(QSerialPort::Input);
}

int32_t THIComAsync::PortNumber(const QByteArray &text)
{
    const bool named = text.left(3).compare("COM", Qt::CaseInsensitive) == 0;
    const int32_t number = StrToInt(named ? text.mid(3) : text);
    return number < FirstPortNumber || number > LastPortNumber ? FirstPortNumber : number;
}

void THIComAsync::doOpen(TData &data, uint16_t)
{
    if (m_device.isOpen()) return;
    FireString(onBeforeOpen, QByteArray());
    const int32_t number = PortNumber(ReadString(data, dtPort, Port));
    const int32_t baud = ReadInteger(data, dtBaud, Baud);
    if (!openDevice(number, baud)) {
        FireInteger(onOpened, 0);
        return;
    }
    m_waiting = 0;
    m_number = number;
    rememberIdentity(number);
    FireInteger(onOpened, number);
    fireModemLines();
}

void THIComAsync::doClose(TData &, uint16_t)
{
    closeLink();
}

void THIComAsync::doSend(TData &data, uint16_t)
{
    if (m_device.isOpen())
        FireInteger(onSent, int32_t(m_device.queue(ToString(data), WriteTotalConstant, WriteTotalMultiplier,
                                                   OutputQueueLimit)));
}

void THIComAsync::doReadInput(TData &data, uint16_t)
{
    if (!m_device.isOpen()) return;
    const QByteArray bytes = m_device.read(ReadInteger(data, TEventPoint()));
    noteWaiting();
    FireString(onReceived, bytes);
}

void THIComAsync::doPurgeInput(TData &, uint16_t)
{
    if (!m_device.isOpen()) return;
    m_device.purge(QSerialPort::Input);
    noteWaiting();
}

void THIComAsync::getInputCount(TData &data, uint16_t)
{
    const qint64 waiting = m_device.isOpen() ? m_device.bytesWaiting() : -1;
    if (waiting >= 0) SetInteger(data, int32_t(qMin<qint64>(waiting, INT32_MAX)));
}

void THIComAsync::getPortProblem(TData &data, uint16_t)
{
    const int32_t number = PortNumber(ReadString(data, dtPort, Port));
    const QByteArray refused = PortIdentityRefusal(number);
    SetString(data, refused.isEmpty() ? DiagnoseSerialPort(number).text : refused);
}

void THIComAsync::getPortMissing(TData &data, uint16_t)
{
    const int32_t number = PortNumber(ReadString(data, dtPort, Port));
    if (!PortIdentityRefusal(number).isEmpty()) {
        SetInteger(data, 0);
        return;
    }
    const SerialProblem problem = DiagnoseSerialPort(number).problem;
    SetInteger(data, problem == SerialProblem::NoDevice || problem == SerialProblem::Missing ? 1 : 0);
}

void THIComAsync::handleLost()
{
    if (!m_device.isLost() || m_reopen.isActive()) return;
    m_reopen.start(qMax(100, ReopenInterval));
    FireString(onDeviceLost, QByteArray());
}

void THIComAsync::tryReopen()
{
    if (!m_device.isLost()) {
        m_reopen.stop();
        return;
    }
    const QByteArray refused = PortIdentityRefusal(m_number);
    if (!refused.isEmpty()) {
        FireString(onDeviceRefused, refused);
        return;
    }
    m_device.reopen();
}

void THIComAsync::handleBack()
{
    m_reopen.stop();
    m_waiting = 0;
    m_device.purge(QSerialPort::AllDirections);
    m_device.lowerModemLines();
    rememberIdentity(m_number);
    FireInteger(onDeviceBack, m_number);
}

void THIComAsync::rememberIdentity(int32_t number)
{
    if (RememberPortIdentity(number)) FireInteger(onIdentityRemembered, number);
}

bool THIComAsync::openDevice(int32_t number, int32_t baud)
{
    // A port whose device is not the one it was is not opened (a return asks the same in tryReopen).
    if (!PortIdentityRefusal(number).isEmpty()) return false;
    SerialSettings settings;
    settings.inputQueue = InputQueueSize;
    if (!MakeSerialSettings(baud, Parity, DataBits, StopBits, settings) || !m_device.open(number, settings))
        return false;
    if (m_device.purge(QSerialPort::AllDirections) && m_device.lowerModemLines()) return true;
    m_device.close();
    return false;
}

void THIComAsync::fireModemLines()
{
    ModemLines lines;
    if (!m_device.readModemLines(lines)) return;
    if (lines.cts) FireInteger(onCtsChanged, 1);
    if (lines.dsr) FireInteger(onDsrChanged, 1);
    if (lines.rlsd) FireInteger(onRlsdChanged, 1);
}

void THIComAsync::closeLink(QSerialPort::Directions purged)
{
    m_reopen.stop();
    if (!m_device.isOpen()) return;
    FireString(onBeforeClose, QByteArray());
    m_device.purge(purged);
    FireInteger(onCtsChanged, 0);
    FireInteger(onDsrChanged, 0);
    FireInteger(onRlsdChanged, 0);
    m_device.close();
    FireString(onClosed, QByteArray());
}

void THIComAsync::handleArrival(qint64 waiting)
{
    if (waiting < 0) return;
    const bool nearlyFull = reachesNearlyFull(waiting);
    FireInteger(onCharsArrived, int32_t(qMin<qint64>(waiting, INT32_MAX)));
    if (nearlyFull) FireString(onInputNearlyFull, QByteArray());
}

// True when `waiting` reaches 80 % of the input queue from below; the mark is passed again only after
// reads or a purge have taken the count under it.
bool THIComAsync::reachesNearlyFull(qint64 waiting)
{
    const auto full = [this](qint64 count) { return count * 5 >= qint64(InputQueueSize) * 4; };
    const bool reached = !full(m_waiting) && full(waiting);
    m_waiting = waiting;
    return reached;
}

void THIComAsync::noteWaiting()
{
    m_waiting = qMax<qint64>(0, m_device.bytesWaiting());
}
