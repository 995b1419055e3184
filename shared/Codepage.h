// SPDX-License-Identifier: GPL-3.0-or-later
// The single-byte code page of the program's texts (Windows-1251) and its Unicode form.
#pragma once

#include <QByteArray>
#include <QString>

// Bytes to Unicode, for showing a text in a widget.
QString FromCp1251(const QByteArray &bytes);
// Unicode to bytes; a character with no single-byte form becomes its nearest spelling ("é" gives "e",
// "ß" gives "ss", see shared/Transliteration.h), and "?" where there is none. Combining marks,
// variation selectors, invisible format characters (zero-width space, byte-order mark, direction marks)
// and emoji are dropped. `inexact`, when given, is set when any character did not go as itself.
QByteArray ToCp1251(const QString &text, bool *inexact = nullptr);
// A file written by another program: a text that starts with a UTF-16 byte order mark is converted from
// UTF-16; valid UTF-8 with a non-ASCII byte is converted from UTF-8; anything else is taken as
// single-byte text already.
QByteArray FromForeignText(const QByteArray &bytes);
// A text to go inside one command: every line break (CR LF, CR or LF) and every other control byte
// (below 0x20, and 0x7F) becomes a space, so that the command stays one line.
QByteArray OneLine(const QByteArray &text);
// Upper case of the code page, Cyrillic letters included.
QByteArray UpperCaseCp1251(const QByteArray &bytes);
