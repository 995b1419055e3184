// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file whose name anybody may have given to something else: only a regular file is read, opened
// without blocking (a FIFO with no writer would otherwise hold the program for ever) and never beyond a
// bound (a link to /dev/zero, or a huge file, would otherwise fill the memory). Links are followed.
#pragma once

#include <QByteArray>
#include <QtGlobal>

struct FileRead
{
    enum Outcome { Read, Missing, Unreadable };
    Outcome outcome = Missing;
    QByteArray bytes;
    // Why an unreadable file was not read, for the log ("is not a regular file").
    QByteArray fault;
};

// What to do with a regular file larger than the bound: take its first `limit` bytes, or refuse it.
enum class Oversize { Cut, Refuse };

// The file at `name` (its encoded file name). Missing: there is nothing of that name (or a part of the
// path is no folder). Unreadable: it cannot be opened or read, is not a regular file, or, when refused, is
// larger than `limit`.
FileRead ReadRegularFile(const QByteArray &name, qint64 limit, Oversize oversize);

// "8 MiB", "64 KiB" or "100 bytes": a size as the log and the messages give it.
QByteArray SizeText(qint64 bytes);
