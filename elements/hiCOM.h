// SPDX-License-Identifier: GPL-3.0-or-later
// The probe port: a blocking, write-only serial port, used to find out which port numbers can be opened.
#pragma once

#include "platform/SerialDevice.h"
#include "runtime/TEventPoint.h"

class THICOM : public TDebug
{
  public:
    // The port number when PortNumber gives nothing is Port + 1.
    uint8_t Port = 0;
    int32_t Baud = 9600;
    // Index into none, odd, even, mark, space.
    int32_t Parity = 0;
    // Milliseconds: a write of n bytes may take Timeout + Timeout * n.
    int32_t Timeout = 10;

    // Bytes written by Send, 0 when the write failed.
    TEventPoint onSent;
    TEventPoint dtPortNumber;
    TEventPoint dtBaud;

    // Closes any open port, then opens the port number read from PortNumber at the baud read from Baud.
    // A port mapped to a network target is not connected to (that could hold the caller for seconds): it
    // counts as open, as a device server to be connected to by the link.
    void doOpen(TData &data, uint16_t index);
    void doClose(TData &data, uint16_t index);
    // Only while open: writes the whole text and fires Sent (0 for a network port, which writes nothing).
    void doSend(TData &data, uint16_t index);
    // Why the ports the scan tries are there but cannot be opened: "Can not open COM 5:" and, on the next
    // lines, the reason and what to do (LastRefusedPort); empty when no port there is refused to this user.
    void getRefusal(TData &data, uint16_t index);

  private:
    SerialDevice m_device;
    // The port "opened" is a network port.
    bool m_network = false;
};
