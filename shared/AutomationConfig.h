// SPDX-License-Identifier: GPL-3.0-or-later
// Where the automation ports listen and how they read what comes, from rds.ini, section "Automation":
//   "TCP port", "UDP port"            the ASCII command set (shared/AsciiCommands.h)
//   "UECP TCP port", "UECP UDP port"  UECP frames (shared/UecpFrame.h)
//   "Address"                         the address they listen on, 127.0.0.1 by default
//   "Allowed senders"                 who may send (shared/AllowedSenders.h)
//   "Input code page"                 how a text that is not UTF-8 is read (InputCodepageNames)
//   "Site address", "Encoder address" UECP's addresses this encoder answers to, 0 for all
//   "Virtual port"                    1: the ASCII command set on a pseudo-terminal as well
// A port is 0..65535, 0 off (the default). A value that is out of range or not a number is reported by
// problems() and taken as its default, so a mistake never opens a port nobody asked for; a missing or
// empty key is its default without a word.
#pragma once

#include "shared/AllowedSenders.h"
#include "shared/AsciiCommands.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <tuple>

struct AutomationConfig
{
    static constexpr const char *Section = "Automation";
    static constexpr int MaxSiteAddress = 1023, MaxEncoderAddress = 63;

    quint16 tcpPort = 0;
    quint16 udpPort = 0;
    quint16 uecpTcpPort = 0;
    quint16 uecpUdpPort = 0;
    // An IPv4 or IPv6 address, as written (trimmed).
    QString address = QStringLiteral("127.0.0.1");
    // "Allowed senders" as written (trimmed): senders() reads it.
    QString allowedSenders;
    AsciiCommands::InputCodepage inputCodepage = AsciiCommands::InputCodepage::Windows1252;
    // 0 accepts every address.
    uint16_t siteAddress = 0;
    uint8_t encoderAddress = 0;
    bool virtualPort = false;

    // The settings in `iniPath`; for each missing or wrong value its default (problems() tells which).
    static AutomationConfig Load(const QString &iniPath);

    AllowedSenders senders() const { return AllowedSenders::Parse(allowedSenders); }
    // The address read (`address` is always one: a wrong one was taken as 127.0.0.1).
    IpAddress listenAddress() const;
    // A port or the virtual port is on.
    bool anyOn() const;
    // Why nothing may listen on `address` ("" when it may): an address other than a loopback one needs
    // a good entry in "Allowed senders", as playout systems send no password.
    QString listenRefusal() const;
    // The values that were wrong and what was taken instead, and the invalid entries of "Allowed
    // senders", as one line for the log or the settings page; "" when all was well.
    QString problems() const;

    // The settings alike (what was wrong on reading is not compared).
    bool operator==(const AutomationConfig &other) const;

  private:
    auto key() const
    {
        return std::tie(tcpPort, udpPort, uecpTcpPort, uecpUdpPort, address, allowedSenders, inputCodepage,
                        siteAddress, encoderAddress, virtualPort);
    }

    QStringList m_problems;
};
