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
    QObject::connect(&m_device, &SerialDevice::openFinished, &m_device,
                     [this](bool opened) { handleOpenFinished(opened); });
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
    if (m_device.isOpen() || m_device.isOpening()) return;
    FireString(onBeforeOpen, QByteArray());
    const int32_t number = PortNumber(ReadString(data, dtPort, Port));
    SerialSettings settings;
    // A port whose device is not the one it was is not opened (a return asks the same in tryReopen).
    if (!PortIdentityRefusal(number).isEmpty() || !makeSettings(ReadInteger(data, dtBaud, Baud), settings)) {
        FireInteger(onOpened, 0);
        return;
    }
    if (isNetwork(number)) {
        // A connection over the network may take seconds: the program goes on meanwhile.
        m_number = number;
        m_device.startOpen(number, settings);
        FireInteger(onOpening, number);
        return;
    }
    if (!m_device.open(number, settings) || !prepareOpened()) {
        FireInteger(onOpened, 0);
        return;
    }
    enterOpened(number);
}

void THIComAsync::handleOpenFinished(bool opened)
{
    if (opened && prepareOpened())
        enterOpened(m_number);
    else
        FireInteger(onOpened, 0);
}

void THIComAsync::enterOpened(int32_t number)
{
    m_waiting = 0;
    m_number = number;
    rememberIdentity(number);
    FireInteger(onOpened, number);
    fireModemLines();
}

bool THIComAsync::isNetwork(int32_t number)
{
    return IsNetworkPortText(PortTargetText(number));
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
    if (isNetwork(number)) {
        SetString(data, m_device.failure().text);
        return;
    }
    const QByteArray refused = PortIdentityRefusal(number);
    SetString(data, refused.isEmpty() ? DiagnoseSerialPort(number).text : refused);
}

void THIComAsync::getPortMissing(TData &data, uint16_t)
{
    const int32_t number = PortNumber(ReadString(data, dtPort, Port));
    // A network port is there to be connected to; why it did not connect is its problem.
    if (isNetwork(number) || !PortIdentityRefusal(number).isEmpty()) {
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
    FireString(onDeviceLost, isNetwork(m_number) ? m_device.failure().text : QByteArray());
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

bool THIComAsync::makeSettings(int32_t baud, SerialSettings &settings) const
{
    settings.inputQueue = InputQueueSize;
    return MakeSerialSettings(baud, Parity, DataBits, StopBits, settings);
}

bool THIComAsync::prepareOpened()
{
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
    if (m_device.isOpening()) m_device.close();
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
