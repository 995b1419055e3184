// SPDX-License-Identifier: GPL-3.0-or-later
// The client's side of a telnet connection to a serial device server with the com port option: the
// option negotiation (binary transmission, suppress go-ahead and the com port option are agreed to, every
// other option refused), the line settings sent as com port commands once the server accepts them, and
// the data in both directions with the telnet commands taken out of what comes in and the byte 255 doubled
// in what goes out. Bytes only: the connection is someone else's.
#pragma once

#include "platform/SerialSettings.h"

#include <QByteArray>
#include <array>
#include <cstdint>

namespace Telnet {
constexpr uint8_t Se = 240;
constexpr uint8_t Sb = 250;
constexpr uint8_t Will = 251;
constexpr uint8_t Wont = 252;
constexpr uint8_t Do = 253;
constexpr uint8_t Dont = 254;
constexpr uint8_t Iac = 255;
constexpr uint8_t Binary = 0;
constexpr uint8_t SuppressGoAhead = 3;
constexpr uint8_t ComPort = 44;
// Com port commands, client to server; the server acknowledges each with the code plus 100.
constexpr uint8_t SetBaudRate = 1;
constexpr uint8_t SetDataSize = 2;
constexpr uint8_t SetParity = 3;
constexpr uint8_t SetStopSize = 4;
constexpr uint8_t SetControl = 5;
constexpr uint8_t ServerOffset = 100;
} // namespace Telnet

class TelnetCodec
{
  public:
    explicit TelnetCodec(const SerialSettings &settings = SerialSettings());

    // What the client asks for as the connection opens: to send and receive binary, without go-ahead,
    // and to use the com port option.
    QByteArray opening();
    // `data` for the server: 255 doubled, and while the client does not send binary a carriage return not
    // followed by a line feed followed by a zero byte.
    QByteArray encode(const QByteArray &data) const;
    // The data in `bytes` from the server, which may end anywhere (in a command too: the rest is kept for
    // the next call). What the client answers (negotiation, and the line settings once the server accepts
    // the com port option, once) is appended to `answer`: never more than comes in, besides the settings.
    QByteArray receive(const QByteArray &bytes, QByteArray &answer);
    // The line settings as com port commands: baud, data size, parity, stop size, no flow control.
    QByteArray lineSettings() const;
    // A com port command that asks for the baud rate in use: a server that is there answers it.
    static QByteArray baudQuery();

    // The server accepts com port commands.
    bool comPortAgreed() const { return m_local[Telnet::ComPort] == Yes; }
    // After opening(): the server refused the com port option.
    bool comPortRefused() const { return m_local[Telnet::ComPort] == No; }
    // Com port acknowledgements received (the commands' answers from the server).
    int acknowledgements() const { return m_acknowledgements; }

    // A subnegotiation longer than this is cut: the rest of it is dropped.
    static constexpr int MaxSubnegotiation = 64;

  private:
    enum OptionState : uint8_t { No, Yes, WantYes };
    enum Phase : uint8_t { Data, Command, Option, Sub, SubCommand };

    void command(uint8_t byte);
    void negotiate(uint8_t verb, uint8_t option, QByteArray &answer);
    void answerSide(std::array<OptionState, 256> &side, uint8_t option, bool enable, bool supported,
                    uint8_t yes, uint8_t no, QByteArray &answer);
    void subnegotiation();
    void data(uint8_t byte, QByteArray &out);

    SerialSettings m_settings;
    std::array<OptionState, 256> m_local{};  // options this side performs (WILL/WONT)
    std::array<OptionState, 256> m_remote{}; // options the server performs (DO/DONT)
    Phase m_phase = Data;
    uint8_t m_verb = 0;
    bool m_afterCr = false;
    bool m_settingsSent = false;
    QByteArray m_sub;
    int m_acknowledgements = 0;
};
