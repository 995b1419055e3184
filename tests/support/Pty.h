// SPDX-License-Identifier: GPL-3.0-or-later
// Pseudo-terminals standing in for serial devices: the program opens the slave side through
// QUIVEN_PORT_DIR as a COM port, the test talks through the master side.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A pseudo-terminal pair, both sides in raw mode. The fixture keeps a slave descriptor of its own open
// until it is destroyed: the master side sees no hang-up when the program closes the port, and the
// pseudo-terminal's number is not handed to a new pair (in this or a parallel test) while the program may
// still hold it, or the lock Qt SerialPort takes under that number.
class Pty
{
  public:
    Pty();
    ~Pty();
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    // False when the pair could not be made.
    bool isOpen() const { return m_master >= 0; }
    // The slave device, for example /dev/pts/3.
    QString slavePath() const { return m_slavePath; }

    // Writes all of `bytes` into the master side; false when that did not happen within `timeoutMs`.
    bool write(const QByteArray &bytes, int timeoutMs = 10000);
    // Reads from the master side until `count` bytes have come or `timeoutMs` has passed.
    QByteArray read(qsizetype count, int timeoutMs = 10000);
    // What the master side holds now, without waiting.
    QByteArray readAvailable();
    // Closes the master side: the port the program has open hangs up, as a device that vanished.
    void closeMaster();
    // Whether this process has the slave side open other than through the fixture's own descriptor.
    bool slaveOpenElsewhere() const;

  private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};

// A temporary folder of COMn links, made the port folder (QUIVEN_PORT_DIR) for as long as it exists.
class PortDir
{
  public:
    PortDir();
    ~PortDir();
    PortDir(const PortDir &) = delete;
    PortDir &operator=(const PortDir &) = delete;

    // Makes COMn a link to `target`, replacing an older link of that name.
    bool link(int number, const QString &target);
    bool link(int number, const Pty &pty) { return link(number, pty.slavePath()); }
    QString path() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious;
};
