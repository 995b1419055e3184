// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/AutomationConfig.h"

#include "shared/Codepage.h"
#include "shared/SettingsFile.h"

#include <iterator>
#include <optional>

namespace {
constexpr uint32_t Loopback = 0x7F000001;
constexpr const char *DefaultAddress = "127.0.0.1";

// Reads the section's keys, noting each wrong value and what is taken instead.
class SectionReader
{
  public:
    SectionReader(const QString &iniPath, QStringList &problems) : m_file(iniPath), m_problems(problems) {}

    // The key's text, trimmed ("" when missing).
    QString text(const char *key) const
    {
        return FromCp1251(m_file.readText(AutomationConfig::Section, key)).trimmed();
    }
    // The key's number in 0..`max`; 0 (every number's default) when missing, empty or wrong.
    int number(const char *key, int max, const char *usedInstead = "0")
    {
        const QString value = text(key);
        if (value.isEmpty()) return 0;
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok && number >= 0 && number <= max) return int(number);
        report(key, value,
               ok ? QStringLiteral("is out of range (0 to %1)").arg(max) : QStringLiteral("is not a number"),
               usedInstead);
        return 0;
    }
    void report(const char *key, const QString &value, const QString &why, const char *usedInstead)
    {
        m_problems.append(QStringLiteral("%1: \"%2\" %3; %4 is used")
                              .arg(QLatin1String(key), value, why, QLatin1String(usedInstead)));
    }

  private:
    SettingsFile m_file;
    QStringList &m_problems;
};

quint16 ReadPort(SectionReader &reader, const char *key)
{
    return quint16(reader.number(key, 65535, "0 (off)"));
}

std::optional<AsciiCommands::InputCodepage> CodepageNamed(const QString &name)
{
    const auto &names = AsciiCommands::InputCodepageNames;
    for (size_t i = 0; i < std::size(names); ++i)
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return AsciiCommands::InputCodepage(i);
    return std::nullopt;
}
} // namespace

AutomationConfig AutomationConfig::Load(const QString &iniPath)
{
    AutomationConfig config;
    SectionReader reader(iniPath, config.m_problems);
    config.tcpPort = ReadPort(reader, "TCP port");
    config.udpPort = ReadPort(reader, "UDP port");
    config.uecpTcpPort = ReadPort(reader, "UECP TCP port");
    config.uecpUdpPort = ReadPort(reader, "UECP UDP port");
    const QString address = reader.text("Address");
    if (IpAddress::Parse(address))
        config.address = address;
    else if (!address.isEmpty())
        reader.report("Address", address, QStringLiteral("is no IP address"), DefaultAddress);
    config.allowedSenders = reader.text("Allowed senders");
    const QString codepage = reader.text("Input code page");
    if (const std::optional<AsciiCommands::InputCodepage> named = CodepageNamed(codepage))
        config.inputCodepage = *named;
    else if (!codepage.isEmpty())
        reader.report("Input code page", codepage,
                      QStringLiteral("is none of %1, %2, %3")
                          .arg(QLatin1String(AsciiCommands::InputCodepageNames[0]),
                               QLatin1String(AsciiCommands::InputCodepageNames[1]),
                               QLatin1String(AsciiCommands::InputCodepageNames[2])),
                      AsciiCommands::InputCodepageNames[0]);
    config.siteAddress = uint16_t(reader.number("Site address", MaxSiteAddress));
    config.encoderAddress = uint8_t(reader.number("Encoder address", MaxEncoderAddress));
    config.virtualPort = reader.number("Virtual port", 1) == 1;
    const QString senders = config.senders().problems();
    if (!senders.isEmpty()) config.m_problems.append(senders);
    return config;
}

IpAddress AutomationConfig::listenAddress() const
{
    return IpAddress::Parse(address).value_or(IpAddress::FromV4(Loopback));
}

bool AutomationConfig::anyOn() const
{
    return tcpPort != 0 || udpPort != 0 || uecpTcpPort != 0 || uecpUdpPort != 0 || virtualPort;
}

QString AutomationConfig::listenRefusal() const
{
    return senders().listenRefusal(listenAddress());
}

bool AutomationConfig::operator==(const AutomationConfig &other) const
{
    return key() == other.key();
}

QString AutomationConfig::problems() const
{
    return m_problems.join(QStringLiteral("; "));
}
