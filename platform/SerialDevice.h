// One serial device reached by its port number, on Qt SerialPort: the part the probe port and the link
// port elements share (finding the device, exclusive open, line settings, bounded writes, reads of what is
// waiting, and losing the device).
#pragma once

#include <QObject>
#include <QSerialPort>
#include <cstdint>

struct SerialSettings
{
    int32_t baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    // Bytes the program buffers before it leaves further input to the driver (0: no limit).
    qint64 inputQueue = 4096;
};

// Line settings from the element properties: the parity index into none, odd, even, mark, space; the data
// bits index (bits minus 5); the stop bits index into one, one and a half, two. False for an index outside
// its table.
bool MakeSerialSettings(int32_t baud, int32_t parity, int32_t dataBits, int32_t stopBits,
                        SerialSettings &out);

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

    // Opens port `number` for reading and writing, exclusively, with no flow control; false leaves it closed.
    bool open(int number, const SerialSettings &settings);
    void close();
    // From a successful open until close(), also after the device has gone away.
    bool isOpen() const { return m_open; }

    // Writes all of `bytes` and waits until the driver has taken them, at most constantMs + perByteMs for
    // each byte. Returns the count, or 0 when the write failed or timed out (what was not written by then
    // is discarded).
    qint64 write(const QByteArray &bytes, qint64 constantMs, qint64 perByteMs);
    // Up to `maxSize` of the bytes waiting, without waiting for more.
    QByteArray read(qint64 maxSize);
    // Bytes received and not read yet (the program's buffer and the driver's); -1 when it cannot be told.
    qint64 bytesWaiting() const;
    bool purge(QSerialPort::Directions directions);
    // RTS and DTR off. A device without modem lines (a pseudo-terminal) counts as done.
    bool lowerModemLines();
    bool readModemLines(ModemLines &lines);

  signals:
    // New bytes came in; `waiting` as bytesWaiting().
    void bytesArrived(qint64 waiting);

  private:
    void handleError(QSerialPort::SerialPortError error);
    void handleReadyRead();
    bool fetchFromDriver();
    qint64 driverQueue() const;
    void resumeReading();

    QSerialPort m_port;
    bool m_open = false;
};
