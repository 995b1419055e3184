// SPDX-License-Identifier: GPL-3.0-or-later
// The automation settings read from rds.ini as people write them: the defaults, each key's range, what a
// wrong value becomes and how it is reported, and when an address may not be listened on.
#include "shared/AutomationConfig.h"
#include "support/ProgramFolderFixture.h"

namespace {

using AsciiCommands::InputCodepage;

class AutomationConfigTest : public ProgramFolderFixture
{
  protected:
    QString path() const { return homeFile(QStringLiteral("rds.ini")); }
    // The settings of a file holding `section` as the [Automation] section.
    AutomationConfig load(const char *section) const
    {
        writeBytes(path(), QByteArray("[Other settings]\r\nAutorun=1\r\n[Automation]\r\n") + section +
                               "[Remote control]\r\nPort=9000\r\n");
        return AutomationConfig::Load(path());
    }
};

TEST_F(AutomationConfigTest, AMissingFileOrSectionGivesTheDefaults)
{
    const AutomationConfig missing = AutomationConfig::Load(path());
    const AutomationConfig empty = load("TCP port=\r\nAddress=  \r\nInput code page=\r\n");
    for (const AutomationConfig &config : {missing, empty}) {
        EXPECT_EQ(config, AutomationConfig());
        EXPECT_EQ(config.address, "127.0.0.1");
        EXPECT_EQ(config.inputCodepage, InputCodepage::Windows1252);
        EXPECT_FALSE(config.anyOn());
        EXPECT_EQ(config.problems(), "");
        EXPECT_EQ(config.listenRefusal(), "");
    }
}

TEST_F(AutomationConfigTest, EveryKeyIsReadWithinItsRange)
{
    const AutomationConfig config =
        load("TCP port=4001\r\nUDP port= 4002 \r\nUECP TCP port=65535\r\nUECP UDP port=4004\r\n"
             "Address=::1\r\nAllowed senders=127.0.0.1, 192.168.1.0/24\r\nInput code page=windows-1251\r\n"
             "Site address=1023\r\nEncoder address=63\r\nVirtual port=1\r\n");
    EXPECT_EQ(config.problems(), "");
    EXPECT_EQ(config.tcpPort, 4001);
    EXPECT_EQ(config.udpPort, 4002);
    EXPECT_EQ(config.uecpTcpPort, 65535);
    EXPECT_EQ(config.uecpUdpPort, 4004);
    EXPECT_EQ(config.address, "::1");
    EXPECT_TRUE(config.listenAddress().loopback());
    EXPECT_EQ(config.allowedSenders, "127.0.0.1, 192.168.1.0/24");
    EXPECT_EQ(config.senders().networks().size(), 2);
    EXPECT_EQ(config.inputCodepage, InputCodepage::Windows1251);
    EXPECT_EQ(config.siteAddress, 1023);
    EXPECT_EQ(config.encoderAddress, 63);
    EXPECT_TRUE(config.virtualPort);
    EXPECT_EQ(AutomationConfig::Load(path()), config);
}

// A wrong value is its default, and the problems name the key, the value and what is used.
TEST_F(AutomationConfigTest, AWrongValueIsReportedAndTakenAsItsDefault)
{
    struct Case
    {
        const char *line;
        const char *problem;
    };
    const Case cases[] = {
        {"TCP port=65536", "TCP port: \"65536\" is out of range (0 to 65535); 0 (off) is used"},
        {"UDP port=-1", "UDP port: \"-1\" is out of range (0 to 65535); 0 (off) is used"},
        {"UECP TCP port=80x", "UECP TCP port: \"80x\" is not a number; 0 (off) is used"},
        {"UECP UDP port=4 000", "UECP UDP port: \"4 000\" is not a number; 0 (off) is used"},
        {"TCP port=99999999999999999999", "is not a number; 0 (off) is used"},
        {"Address=localhost", "Address: \"localhost\" is no IP address; 127.0.0.1 is used"},
        {"Address=10.0.0.256", "Address: \"10.0.0.256\" is no IP address; 127.0.0.1 is used"},
        {"Input code page=UTF-8", "Input code page: \"UTF-8\" is none of Windows-1252, Windows-1251, "
                                  "ISO-8859-1; Windows-1252 is used"},
        {"Site address=1024", "Site address: \"1024\" is out of range (0 to 1023); 0 is used"},
        {"Encoder address=64", "Encoder address: \"64\" is out of range (0 to 63); 0 is used"},
        {"Virtual port=2", "Virtual port: \"2\" is out of range (0 to 1); 0 is used"},
        {"Virtual port=yes", "Virtual port: \"yes\" is not a number; 0 is used"},
        {"Allowed senders=10.0.0.300", "Allowed senders: \"10.0.0.300\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const AutomationConfig config = load((QByteArray(c.line) + "\r\n").constData());
        EXPECT_TRUE(config.problems().contains(QLatin1String(c.problem))) << config.problems().toStdString();
        if (!QByteArray(c.line).startsWith("Allowed")) {
            EXPECT_EQ(config, AutomationConfig());
        }
        EXPECT_FALSE(config.anyOn());
    }
    // Every problem is told, in the order of the keys.
    const AutomationConfig both = load("Encoder address=x\r\nTCP port=70000\r\n");
    EXPECT_EQ(both.problems(), "TCP port: \"70000\" is out of range (0 to 65535); 0 (off) is used; "
                               "Encoder address: \"x\" is not a number; 0 is used");
}

TEST_F(AutomationConfigTest, AnyOnIsAPortOrTheVirtualPort)
{
    for (const char *line :
         {"TCP port=1", "UDP port=1", "UECP TCP port=1", "UECP UDP port=1", "Virtual port=1"})
        EXPECT_TRUE(load((QByteArray(line) + "\r\n").constData()).anyOn()) << line;
    EXPECT_FALSE(load("Virtual port=0\r\nSite address=5\r\nAddress=0.0.0.0\r\n").anyOn());
}

// A non-loopback address is listened on only with a good entry in "Allowed senders".
TEST_F(AutomationConfigTest, ANonLoopbackAddressNeedsAllowedSenders)
{
    struct Case
    {
        const char *address, *senders;
        bool refused;
    };
    const Case cases[] = {
        {"127.0.0.1", "", false},
        {"127.0.0.2", "", false},
        {"::1", "", false},
        {"", "", false},
        {"0.0.0.0", "", true},
        {"::", " , ", true},
        {"192.168.1.10", "", true},
        {"192.168.1.10", "10.0.0.300", true},
        {"192.168.1.10", "192.168.1.0/24", false},
        {"0.0.0.0", "10.0.0.1/33, 10.0.0.2", false},
        {"localhost", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " / " + c.senders);
        const AutomationConfig config = load((QByteArray("TCP port=4001\r\nAddress=") + c.address +
                                              "\r\nAllowed senders=" + c.senders + "\r\n")
                                                 .constData());
        EXPECT_EQ(!config.listenRefusal().isEmpty(), c.refused) << config.listenRefusal().toStdString();
    }
}

// Only the settings count: two files wrong in different ways give equal settings.
TEST_F(AutomationConfigTest, EqualSettingsAreEqualWhateverWasWrong)
{
    const AutomationConfig a = load("TCP port=x\r\n");
    const AutomationConfig b = load("TCP port=-5\r\nSite address=\r\n");
    EXPECT_NE(a.problems(), b.problems());
    EXPECT_EQ(a, b);
    const struct
    {
        const char *line;
    } changes[] = {{"TCP port=1"},
                   {"UDP port=1"},
                   {"UECP TCP port=1"},
                   {"UECP UDP port=1"},
                   {"Address=::1"},
                   {"Allowed senders=::1"},
                   {"Input code page=ISO-8859-1"},
                   {"Site address=1"},
                   {"Encoder address=1"},
                   {"Virtual port=1"}};
    for (const auto &change : changes)
        EXPECT_NE(load((QByteArray(change.line) + "\r\n").constData()), a) << change.line;
}

} // namespace
