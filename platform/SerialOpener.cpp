// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialOpener.h"

#include "platform/SerialSettings.h"

bool OpenSerialPort(QSerialPort &port, const QString &device, const SerialSettings &settings)
{
    port.setBaudRate(settings.baud);
    port.setParity(settings.parity);
    port.setDataBits(settings.dataBits);
    port.setStopBits(settings.stopBits);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.setReadBufferSize(settings.inputQueue);
    port.setPortName(device);
    return port.open(QIODevice::ReadWrite);
}

SerialOpener::SerialOpener(QObject *parent) : QObject(parent) {}

SerialOpener::~SerialOpener()
{
    cancel();
}

bool SerialOpener::start(const QString &device, const SerialSettings &settings)
{
    if (m_thread) return false;
    retire();
    QThread *const home = thread();
    m_thread.reset(QThread::create([this, device, settings, home] {
        auto port = std::make_unique<QSerialPort>();
        if (!OpenSerialPort(*port, device, settings)) return;
        // Only the thread an object lives in may give it away; its read notifier goes with it.
        port->moveToThread(home);
        m_opened = std::move(port);
    }));
    // An open cancelled meanwhile may still have its end on the way: only the latest one counts.
    const quint64 attempt = ++m_attempt;
    connect(
        m_thread.get(), &QThread::finished, this,
        [this, attempt] {
            if (attempt == m_attempt) handleThreadFinished();
        },
        Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void SerialOpener::cancel()
{
    retire();
    if (!m_thread) return;
    ++m_attempt;
    m_thread->wait();
    m_thread.reset();
    m_opened.reset();
}

void SerialOpener::handleThreadFinished()
{
    if (!m_thread) return;
    // The open is over, but the thread may still be tidying up after it: it is not waited for here, where
    // a thread kept from a processor would hold the window, but before the next open starts.
    m_finished = std::move(m_thread);
    emit finished(m_opened.release());
}

void SerialOpener::retire()
{
    if (!m_finished) return;
    m_finished->wait();
    m_finished.reset();
}
