// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TelnetCodec.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (const int byte : bytes)
        out += char(uint8_t(byte));
    return out;
}

constexpr int Iac = 255, Will = 251, Wont = 252, Do = 253, Dont = 254, Sb = 250, Se = 240;

// The five com port commands for 9600 8N1 without flow control.
QByteArray Settings9600()
{
    return Bytes({Iac, Sb, 44, 1,   0,  0,   0x25, 0x80, Iac, Se, Iac, Sb, 44,  2,  8,  Iac, Se, Iac, Sb,
                  44,  3,  1,  Iac, Se, Iac, Sb,   44,   4,   1,  Iac, Se, Iac, Sb, 44, 5,   1,  Iac, Se});
}

TEST(TelnetCodec, OpeningAsksForBinarySuppressGoAheadAndTheComPort)
{
    TelnetCodec codec;
    EXPECT_EQ(codec.opening(), Bytes({Iac, Will, 0, Iac, Do, 0, Iac, Will, 3, Iac, Do, 3, Iac, Will, 44}));
    EXPECT_FALSE(codec.comPortAgreed());
}

struct ReceiveCase
{
    const char *what;
    QByteArray in;
    QByteArray data;
    QByteArray answer;
};

TEST(TelnetCodec, AnswersNegotiationAndTakesCommandsOutOfTheData)
{
    const ReceiveCase cases[] = {
        {"plain data", "RT=hello\r\n", "RT=hello\r\n", ""},
        {"a doubled 255 is one data byte", Bytes({'a', Iac, Iac, 'b'}), Bytes({'a', 255, 'b'}), ""},
        {"the server accepts what was asked: no answer", Bytes({Iac, Do, 0, Iac, Will, 0, Iac, Do, 3}), "",
         ""},
        {"the com port accepted: the line settings follow", Bytes({Iac, Do, 44}), "", Settings9600()},
        {"an unknown DO is refused", Bytes({Iac, Do, 24}), "", Bytes({Iac, Wont, 24})},
        {"an unknown WILL is refused", Bytes({Iac, Will, 1}), "", Bytes({Iac, Dont, 1})},
        {"the server offers the com port: refused", Bytes({Iac, Will, 44}), "", Bytes({Iac, Dont, 44})},
        {"a refusal of what was asked: no answer", Bytes({Iac, Dont, 0, Iac, Wont, 3}), "", ""},
        {"the line settings go once a connection", Bytes({Iac, Do, 44, Iac, Dont, 44, Iac, Do, 44}), "",
         Settings9600() + Bytes({Iac, Wont, 44, Iac, Will, 44})},
        {"an option turned off later is confirmed", Bytes({Iac, Do, 0, Iac, Dont, 0}), "",
         Bytes({Iac, Wont, 0})},
        {"a DONT for what is off: no answer", Bytes({Iac, Dont, 24, Iac, Wont, 24}), "", ""},
        {"acknowledgements and notifications are not data",
         Bytes({'x', Iac, Sb, 44, 101, 0, 0, 0x25, 0x80, Iac, Se, Iac, Sb, 44, 107, 0x30, Iac, Se, 'y'}),
         "xy", ""},
        {"a 255 doubled inside a subnegotiation", Bytes({Iac, Sb, 44, 101, 0, 0, Iac, Iac, Iac, Se, 'z'}),
         "z", ""},
        {"other commands are dropped", Bytes({'a', Iac, 241, Iac, 249, Iac, 243, 'b'}), "ab", ""},
        {"a subnegotiation ended by another command", Bytes({Iac, Sb, 44, 106, Iac, Do, 24, 'q'}), "q",
         Bytes({Iac, Wont, 24})},
        {"a stray SE", Bytes({'a', Iac, Se, 'b'}), "ab", ""},
        {"a NUL after CR outside binary is not data", Bytes({'\r', 0, 'a', 0}), Bytes({'\r', 'a', 0}), ""},
    };
    for (const ReceiveCase &c : cases) {
        TelnetCodec codec;
        codec.opening();
        QByteArray answer;
        EXPECT_EQ(codec.receive(c.in, answer), c.data) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }
}

TEST(TelnetCodec, ResultsDoNotDependOnWhereTheInputIsCut)
{
    const QByteArray in =
        Bytes({'a', Iac, Do, 44, Iac, Sb, 44, 101, 0, 0, 0x25, 0x80, Iac, Se, Iac, Iac, Iac, Will, 0, 'b'});
    for (qsizetype cut = 1; cut < in.size(); ++cut) {
        TelnetCodec codec;
        codec.opening();
        QByteArray answer;
        QByteArray data = codec.receive(in.left(cut), answer);
        data += codec.receive(in.mid(cut), answer);
        EXPECT_EQ(data, Bytes({'a', 255, 'b'})) << cut;
        EXPECT_EQ(answer, Settings9600()) << cut;
        EXPECT_TRUE(codec.comPortAgreed());
        EXPECT_EQ(codec.acknowledgements(), 1);
    }
}

TEST(TelnetCodec, EncodesDataForTheServer)
{
    TelnetCodec codec;
    codec.opening();
    // Before binary transmission is agreed a lone carriage return carries a NUL after it.
    EXPECT_EQ(codec.encode(Bytes({'a', 255, '\r', '\n', '\r', 'b'})),
              Bytes({'a', 255, 255, '\r', '\n', '\r', 0, 'b'}));
    QByteArray answer;
    codec.receive(Bytes({Iac, Do, 0}), answer);
    EXPECT_EQ(codec.encode(Bytes({255, '\r', 255})), Bytes({255, 255, '\r', 255, 255}));
}

TEST(TelnetCodec, SettingsBecomeComPortCommands)
{
    SerialSettings settings;
    settings.baud = 0x0001FFFF;
    settings.dataBits = QSerialPort::Data7;
    settings.parity = QSerialPort::EvenParity;
    settings.stopBits = QSerialPort::TwoStop;
    EXPECT_EQ(
        TelnetCodec(settings).lineSettings(),
        Bytes({Iac, Sb, 44, 1, 0,   1,  Iac, Iac, Iac, Iac, Iac, Se,  Iac, Sb,  44, 2,  7, Iac, Se,  Iac,
               Sb,  44, 3,  3, Iac, Se, Iac, Sb,  44,  4,   2,   Iac, Se,  Iac, Sb, 44, 5, 1,   Iac, Se}));
    EXPECT_EQ(TelnetCodec::baudQuery(), Bytes({Iac, Sb, 44, 1, 0, 0, 0, 0, Iac, Se}));
}

TEST(TelnetCodec, ALongSubnegotiationIsCut)
{
    TelnetCodec codec;
    QByteArray in = Bytes({Iac, Sb, 44, 106});
    in += QByteArray(100000, 'x');
    in += Bytes({Iac, Se, 'k'});
    QByteArray answer;
    EXPECT_EQ(codec.receive(in, answer), "k");
}

} // namespace
