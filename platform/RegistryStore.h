// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user registry of the program. Values under the current user's Run key
// ("Software\Microsoft\Windows\CurrentVersion\Run") are autostart entries: the value name names the
// entry and the text is the executable to start, in the file system's own bytes (not the code page: a
// path such as /home/jürgen/quiven must come through whole). Every other value is kept in a settings file of
// its own, registry.ini in $XDG_CONFIG_HOME/quiven, one section per root and key.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// The root selectors of the registry element.
enum RegistryRoot : uint8_t {
    RootClassesRoot = 0,
    RootCurrentUser = 1,
    RootLocalMachine = 2,
    RootUsers = 3,
    RootCurrentConfig = 4,
};

// Key paths use backslashes; a leading backslash is ignored. Names are Windows-1251 bytes. Each write
// returns false when the value could not be stored (an unknown root included).
bool WriteRegistryText(uint8_t root, const QByteArray &key, const QByteArray &name, const QByteArray &text);
bool WriteRegistryInteger(uint8_t root, const QByteArray &key, const QByteArray &name, int32_t value);
bool WriteRegistryBinary(uint8_t root, const QByteArray &key, const QByteArray &name,
                         const QByteArray &bytes);
// Removes the value; a value or key that does not exist is no failure.
bool DeleteRegistryValue(uint8_t root, const QByteArray &key, const QByteArray &name);

// The settings file that keeps the values that are not autostart entries.
QString RegistryStorePath();
