// The clock-time command from the five payload bytes: "TI" and the bytes in decimal separated by commas
// with CR LF (text variant), or "TI", the five raw bytes and LF (binary variant). A command is handed on
// only when it differs from the last one handed on.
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

    static QByteArray TextCommand(const QByteArray &payload);
    static QByteArray BinaryCommand(const QByteArray &payload);

    TEventPoint onCommand;

  private:
    int32_t m_variant = -1;
    QByteArray m_lastSent;
};
