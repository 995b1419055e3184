// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual serial port for playout programs that talk only to a COM port: a pseudo-terminal whose slave
// side the playout opens (through a symbolic link at a path the caller gives, for example
// "<runtime folder>/quiven-automation"; under Wine a COM port mapped to that link), while this side reads
// and writes its master side, never blocking.
//
// The slave side is in raw mode: bytes pass as they are, nothing echoed. The port keeps a slave descriptor
// of its own open for as long as it is open, so that the master side sees no hang-up when the playout
// closes the port (reads would fail with EIO, and a notifier would fire without end) and the playout can
// open it again and go on.
//
// The link: an older symbolic link at the path is replaced (one left by an ended run); anything else
// there is not touched and the port is not opened. The link is removed when the port closes, if it is
// still this port's.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;

class VirtualPort
{
  public:
    VirtualPort();
    ~VirtualPort();
    VirtualPort(const VirtualPort &) = delete;
    VirtualPort &operator=(const VirtualPort &) = delete;

    // Makes the pseudo-terminal and the link at `linkPath`; false with error() when either failed (then
    // nothing is left open or made).
    bool open(const QString &linkPath);
    void close();
    bool isOpen() const { return m_master >= 0; }

    // The slave side's device (/dev/pts/N) and the link to it; empty when closed.
    QString path() const { return m_path; }
    QString linkPath() const { return m_linkPath; }
    QString error() const { return m_error; }

    // Told, on the event loop, when bytes wait to be read; not told again until read() found none left.
    void setReadable(std::function<void()> readable) { m_readable = std::move(readable); }
    // What the playout wrote, at most `max` bytes; empty when nothing waits.
    QByteArray read(qsizetype max);
    // Writes `bytes` whole, or not at all when the terminal is full (the playout reads no answers): true
    // when they were taken. The end of bytes the terminal took only in part is held and goes first the
    // next time, so that the playout never reads a piece of an answer.
    bool write(QByteArrayView bytes);

  private:
    // Sets error() to `what` and the system's reason; closes what was opened; false.
    bool failed(const QString &what);
    bool makeLink(const QString &linkPath);
    // What the terminal takes now of `bytes`: the count written.
    qsizetype writeSome(QByteArrayView bytes);

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QString m_linkPath;
    QString m_error;
    QByteArray m_tail;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void()> m_readable;
};
