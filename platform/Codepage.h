// The single-byte code page of the program's texts (Windows-1251) and its Unicode form.
#pragma once

#include <QByteArray>
#include <QString>

// Bytes to Unicode, for showing a text in a widget.
QString FromCp1251(const QByteArray &bytes);
// Unicode to bytes; a character with no single-byte form becomes "?".
QByteArray ToCp1251(const QString &text);
// A file written by another program: valid UTF-8 with a non-ASCII byte is converted from UTF-8,
// anything else is taken as single-byte text already.
QByteArray FromForeignText(const QByteArray &bytes);
// Upper case of the code page, Cyrillic letters included.
QByteArray UpperCaseCp1251(const QByteArray &bytes);
