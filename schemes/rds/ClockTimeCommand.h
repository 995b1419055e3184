// SPDX-License-Identifier: GPL-3.0-or-later
// The clock-time command from the five payload bytes: "TI" and the bytes in decimal separated by commas
// with CR LF (text variant), or "TI", the five raw bytes and LF (binary variant). The payload's day, hour
// and minute are UTC; the local time offset goes into the low six bits of its last byte (the sense bit,
// set west of UTC, and five bits of half hours, at most 31), as RDS defines the clock time. A command is
// handed on only when it differs from the last one handed on.
#pragma once

#include "runtime/TEventPoint.h"

#include <QByteArray>

class TClockTimeCommand : public TDebug
{
  public:
    // 0 text, 1 binary; nothing is sent before a variant is set.
    void doVariant(TData &data, uint16_t index);
    // The payload as "b1,b2,b3,b4,b5".
    void doPayload(TData &data, uint16_t index);

    // The payload with the offset (half hours, signed) in its last byte.
    static QByteArray WithOffset(const QByteArray &payload, int32_t halfHours);
    static QByteArray TextCommand(const QByteArray &payload);
    static QByteArray BinaryCommand(const QByteArray &payload);

    TEventPoint onCommand;
    // The local time offset in half hours (0 when not connected).
    TEventPoint dtOffset;

  private:
    int32_t m_variant = -1;
    QByteArray m_lastSent;
};
