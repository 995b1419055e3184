// SPDX-License-Identifier: GPL-3.0-or-later
// The settings element: reads and writes single keys of a private-profile settings file.
//
// File names: "%tmpdir%" stands for the folder for temporary files. "%windir%" and "%sysdir%" stand for the
// program folder. A name without "/", "\" or ":" is a bare name and lives in the program folder; any other
// name is used as it is, with "\" read as "/" (a relative one refers to the current folder, which is the
// program folder once the program runs).
#pragma once

#include "runtime/TEventPoint.h"

#include <QString>

class THIini : public TDebug
{
  public:
    // Value types.
    static constexpr uint8_t IntegerValues = 0;
    static constexpr uint8_t TextValues = 1;

    QByteArray FileName;
    QByteArray Section;
    QByteArray Key;
    uint8_t ValueType = IntegerValues;

    TEventPoint onKeyRead;
    TEventPoint dtFileName;
    TEventPoint dtSection;
    TEventPoint dtKey;
    TEventPoint dtValue;

    // Arguments in this order: file name, section, key. Continues to KeyRead with the value (text: ""
    // when missing; integer: 0 when missing or not a number).
    void doReadKey(TData &data, uint16_t index);
    // Arguments in this order: file name, section, value, key. Fires nothing; a write that fails is
    // silent and leaves the file as it was.
    void doWriteKey(TData &data, uint16_t index);

    // The full path a settings file name stands for.
    static QString ResolveFileName(const QByteArray &name);
};
