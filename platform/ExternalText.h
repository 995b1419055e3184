// SPDX-License-Identifier: GPL-3.0-or-later
// Text files that other programs keep up to date (a now-playing title, a temperature, a PS or an RT):
// read on every cycle, so a reading must be cheap and must never block or fail loudly.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// At most this many bytes are read from the start of a file; the rest is ignored.
constexpr qsizetype ExternalTextLimit = 64 * 1024;

// The text of the file at `path` in the program's code page, its lines joined with CR LF (a line ends at
// CR LF, CR or LF; a break at the very end adds no empty line). Bytes that are valid UTF-8 with a
// non-ASCII byte are converted from UTF-8. Nothing (no value) when the file is missing, is not a regular
// file (a folder, a pipe, a device) or cannot be read; an empty file gives an empty text.
std::optional<QByteArray> ReadExternalText(const QString &path);

// The lines of `text` joined with CR LF, as above.
QByteArray JoinLinesCrLf(const QByteArray &text);
