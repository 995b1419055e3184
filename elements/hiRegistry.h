// SPDX-License-Identifier: GPL-3.0-or-later
// The registry element: writes and deletes single values of the program's per-user registry. Values of
// the current user's Run key become autostart entries of the desktop session (platform/RegistryStore.h).
#pragma once

#include "runtime/TEventPoint.h"

class THIRegistry : public TDebug
{
  public:
    // Value types: what is read from Value and how it is stored.
    static constexpr uint8_t IntegerValue = 0;
    static constexpr uint8_t TextValue = 1;
    static constexpr uint8_t RealValue = 2;
    static constexpr uint8_t StreamValue = 3;

    // 0 classes root, 1 current user, 2 local machine, 3 users, 4 current configuration.
    uint8_t Root = 1;
    QByteArray Key;
    QByteArray ValueName;
    uint8_t DataType = TextValue;
    QByteArray Value;

    TEventPoint dtValue;
    TEventPoint dtKey;
    TEventPoint dtValueName;

    // Arguments in this order: key, value name, value. A value that cannot be stored shows a message box
    // (and goes to the log).
    void doWriteValue(TData &data, uint16_t index);
    // The same for a write nobody asked for just then (the start-up renewing the value): a failure only
    // goes to the log, since no one may be there to close a box.
    void doWriteValueLogged(TData &data, uint16_t index);
    // Arguments in this order: key, value name. A missing key or value is not reported.
    void doDeleteValue(TData &data, uint16_t index);

  private:
    void write(TData &data, bool showFailure);
    // Stores the value read by the type; false when it could not be stored. No stream: nothing written.
    bool writeTyped(TData &data, const QByteArray &key, const QByteArray &name);
};
