// SPDX-License-Identifier: GPL-3.0-or-later
// File paths as the program carries them: the file system's own bytes (UTF-8 on a Linux desktop), from the
// file dialog through the path edits to the open call and into "rds.ini". Paths are names, not texts for
// the encoder, so they never pass through the single-byte code page: "café" stays "café".
#pragma once

#include <QByteArray>
#include <QString>

// Path bytes as a path. Bytes that are not valid UTF-8 are a path stored by the Windows program, in the
// single-byte code page, and are read so.
QString PathFromBytes(const QByteArray &bytes);
// A path as the file system's bytes.
QByteArray PathToBytes(const QString &path);
