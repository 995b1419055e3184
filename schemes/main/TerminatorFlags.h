// SPDX-License-Identifier: GPL-3.0-or-later
// The line end of the chosen model as two flags: the first is 1 when commands end with "\r\n" (device
// indexes 0 and 1), the second is 1 when they end with "\n" (device index 2).
#pragma once

#include "runtime/TEventPoint.h"
#include "schemes/common/SchemeContainer.h"

#include <cstdint>

class QObject;
class TMultiParent;

class TerminatorFlags : public TSchemeContainer
{
    Q_GADGET
  public:
    enum Input : uint16_t { DeviceIndex = 0, InputCount = 1 };
    Q_ENUM(Input)
    // The flags of the last device index (0 before the first).
    enum DataOutput : uint16_t { CrLf = 0, Lf = 1, DataOutputCount = 2 };
    Q_ENUM(DataOutput)

    static THIEditMulti *create(TMultiParent *element, QObject *parentControl);

  private:
    explicit TerminatorFlags(TMultiParent *element);
    // The input that evaluates `expression` of the device index and keeps the flag.
    TEventPoint flag(THIEditMulti *iface, const char *expression, uint16_t dataOutput);
};
