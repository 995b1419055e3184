// SPDX-License-Identifier: GPL-3.0-or-later
// The settings element over real files in a program folder of its own.
#include "elements/hiINI.h"
#include "shared/ProgramFolder.h"
#include "support/Chain.h"
#include "support/ProgramFolderFixture.h"
#include "support/Recorder.h"

namespace {

enum class Type { Text, Integer };

struct SettingsKey
{
    const char *section;
    const char *key;
    Type type;
    // What a read gives while the file lacks the key.
    const char *missing;
};

// Every key of rds.ini that a settings element reads, with its type and what it reads as when missing. The
// window placement keys belong to the windows (window_placement_test).
const SettingsKey SettingsKeys[] = {
    {"Select device", "COM Port", Type::Text, ""},
    {"Select device", "Device", Type::Integer, "0"},
    {"RDS Settings", "PI", Type::Text, ""},
    {"RDS Settings", "PS", Type::Text, ""},
    {"RDS Settings", "PTY", Type::Integer, "0"},
    {"RDS Settings", "Stereo", Type::Integer, "0"},
    {"RDS Settings", "AH", Type::Integer, "0"},
    {"RDS Settings", "Compressed", Type::Integer, "0"},
    {"RDS Settings", "DPTY", Type::Integer, "0"},
    {"RDS Settings", "TP", Type::Integer, "0"},
    {"RDS Settings", "TA", Type::Integer, "0"},
    {"RDS Settings", "M/S", Type::Integer, "0"},
    {"RDS Settings", "AF Number", Type::Integer, "0"},
    {"RDS Settings", "Local AF", Type::Integer, "0"},
    {"RDS Settings", "AF1", Type::Integer, "0"},
    {"RDS Settings", "AF2", Type::Integer, "0"},
    {"RDS Settings", "AF3", Type::Integer, "0"},
    {"RDS Settings", "AF4", Type::Integer, "0"},
    {"RDS Settings", "AF5", Type::Integer, "0"},
    {"RDS Settings", "AF6", Type::Integer, "0"},
    {"RDS Settings", "Scrolling PS", Type::Text, ""},
    {"RDS Settings", "SPS change int", Type::Integer, "0"},
    {"RDS Settings", "Rolling mode", Type::Integer, "0"},
    {"RDS Settings", "Page PS1", Type::Text, ""},
    {"RDS Settings", "Page PS2", Type::Text, ""},
    {"RDS Settings", "Page PS3", Type::Text, ""},
    {"RDS Settings", "Page PS4", Type::Text, ""},
    {"RDS Settings", "Page PS5", Type::Text, ""},
    {"RDS Settings", "Page PS6", Type::Text, ""},
    {"RDS Settings", "Page PS7", Type::Text, ""},
    {"RDS Settings", "Page PS8", Type::Text, ""},
    {"RDS Settings", "Page PS9", Type::Text, ""},
    {"RDS Settings", "Page PS10", Type::Text, ""},
    {"RDS Settings", "PPS change int", Type::Integer, "0"},
    {"RDS Settings", "RT", Type::Text, ""},
    {"RDS Settings", "CT", Type::Integer, "0"},
    {"Dynamic RT and PS", "Dynamic PS", Type::Text, ""},
    {"Dynamic RT and PS", "Dynamic RT", Type::Text, ""},
    {"Dynamic RT and PS", "Thermometer", Type::Text, ""},
    {"Dynamic RT and PS", "Scroll", Type::Text, ""},
    {"Dynamic RT and PS", "Spos", Type::Text, ""},
    {"Dynamic RT and PS", "Wpos", Type::Text, ""},
    {"Dynamic RT and PS", "Scroll/Page select", Type::Text, ""},
    {"Dynamic RT and PS", "From file", Type::Integer, "0"},
    {"Dynamic RT and PS", "abc -> ABC", Type::Integer, "0"},
    {"Other settings", "Autorun", Type::Integer, "0"},
    {"Other settings", "Auto connect", Type::Integer, "0"},
    {"Other settings", "Auto on dps", Type::Integer, "0"},
    {"Other settings", "Auto on drt", Type::Integer, "0"},
    {"Other settings", "Auto to tray", Type::Integer, "0"},
    {"Other settings", "Show info window", Type::Integer, "0"},
    {"Other settings", "Show info taskbar", Type::Integer, "0"},
    {"Other settings", "Info taskbar", Type::Text, ""},
    {"Other settings", "No show logo", Type::Integer, "0"},
    {"Other settings", "Read thermometer", Type::Integer, "0"},
    {"Other settings", "Invert sensors", Type::Integer, "0"},
    {"Other settings", "Select temperature", Type::Text, ""},
    {"Other settings", "Top", Type::Integer, "0"},
    {"Other settings", "Transparent", Type::Integer, "0"},
    {"Day of week", "Monday", Type::Text, ""},
    {"Day of week", "Tuesday", Type::Text, ""},
    {"Day of week", "Wednesday", Type::Text, ""},
    {"Day of week", "Thursday", Type::Text, ""},
    {"Day of week", "Friday", Type::Text, ""},
    {"Day of week", "Saturday", Type::Text, ""},
    {"Day of week", "Sunday", Type::Text, ""},
    {"Thermometer Window", "Stick", Type::Integer, "0"},
    {"Thermometer Window", "Auto Close", Type::Integer, "0"},
};

// A value for key number i: texts with spaces and Cyrillic letters, integers of both signs.
TData sampleValue(const SettingsKey &k, int i)
{
    TData value;
    if (k.type == Type::Text)
        SetString(value, "v" + QByteArray::number(i) + " \xcf\xf0\xe8\xe2\xe5\xf2 x");
    else
        SetInteger(value, (i % 2 ? -1 : 1) * (i * 1000 + 7));
    return value;
}

class IniTest : public ProgramFolderFixture
{
  protected:
    // An element as the pages have it: file "rds.ini", section, key and value type set.
    static void configure(THIini &ini, const SettingsKey &k)
    {
        ini.FileName = "rds.ini";
        ini.Section = k.section;
        ini.Key = k.key;
        ini.ValueType = k.type == Type::Text ? THIini::TextValues : THIini::IntegerValues;
    }
    // Fires ReadKey with `data` and returns what reached KeyRead.
    static TData readKey(THIini &ini, const TData &data = TData())
    {
        Recorder read;
        ini.onKeyRead = Recorder::input(&read);
        FireData(Point<&THIini::doReadKey>(&ini), data);
        return read.entries.size() == 1 ? read.entries[0].value : TData();
    }
    static void writeKey(THIini &ini, const TData &data) { FireData(Point<&THIini::doWriteKey>(&ini), data); }
};

TEST_F(IniTest, EveryKeyReadsItsMissingValueAndReadsBackWhatWasWritten)
{
    for (const SettingsKey &k : SettingsKeys) {
        THIini ini;
        configure(ini, k);
        const TData missing = readKey(ini);
        EXPECT_EQ(KindOf(missing), k.type == Type::Text ? KindString : KindInteger) << k.key;
        EXPECT_EQ(ToString(missing), k.missing) << k.key;
    }
    int i = 0;
    for (const SettingsKey &k : SettingsKeys) {
        THIini ini;
        configure(ini, k);
        writeKey(ini, sampleValue(k, i++));
    }
    i = 0;
    for (const SettingsKey &k : SettingsKeys) {
        THIini ini;
        configure(ini, k);
        const TData expected = sampleValue(k, i++);
        const TData read = readKey(ini);
        EXPECT_EQ(KindOf(read), KindOf(expected)) << k.section << " / " << k.key;
        EXPECT_EQ(ToString(read), ToString(expected)) << k.section << " / " << k.key;
    }
}

TEST_F(IniTest, AFileWrittenByHandOnWindowsReadsTheSame)
{
    writeBytes(homeFile(QStringLiteral("rds.ini")), "[rds settings]\r\npty=5\r\nM/S=1\r\nps = MY RADIO \r\n"
                                                    "[DYNAMIC rt AND ps]\r\nABC -> abc=1\r\n");
    const std::pair<SettingsKey, QByteArray> expected[] = {
        {{"RDS Settings", "PTY", Type::Integer, "0"}, "5"},
        {{"RDS Settings", "M/S", Type::Integer, "0"}, "1"},
        {{"RDS Settings", "PS", Type::Text, ""}, "MY RADIO"},
        {{"Dynamic RT and PS", "abc -> ABC", Type::Integer, "0"}, "1"},
    };
    for (const auto &[k, value] : expected) {
        THIini ini;
        configure(ini, k);
        EXPECT_EQ(ToString(readKey(ini)), value) << k.key;
    }
}

TEST_F(IniTest, ArgumentsComeFromAChainInTheirOrder)
{
    const QByteArray file = homeFile(QStringLiteral("chain.ini")).toLocal8Bit();
    THIini ini;
    ini.ValueType = THIini::TextValues;
    writeKey(ini, Chain(Texts{file, "Section", "the value", "Key"}).head());
    EXPECT_EQ(readBytes(QString::fromLocal8Bit(file)), "[Section]\r\nKey=the value\r\n");
    EXPECT_EQ(ToString(readKey(ini, Chain(Texts{file, "Section", "Key"}).head())), "the value");

    ini.Section = "Section";
    ini.ValueType = THIini::IntegerValues;
    writeKey(ini, Chain(Texts{file, "42abc", "Number"}).head());
    EXPECT_EQ(readKey(ini, Chain(Texts{file, "Number"}).head()).intValue, 42);
}

TEST_F(IniTest, ConnectedDataPointsWinOverPropertiesAndChain)
{
    Recorder answers;
    SetString(answers.answers[0], "pulled.ini");
    SetString(answers.answers[1], "Pulled key");
    THIini ini;
    ini.ValueType = THIini::TextValues;
    ini.FileName = "property.ini";
    ini.dtFileName = Recorder::answer(&answers, 0);
    ini.dtKey = Recorder::answer(&answers, 1);
    writeKey(ini, Chain(Texts{"Section", "value"}).head());
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("pulled.ini"))), "[Section]\r\nPulled key=value\r\n");
    EXPECT_FALSE(QFileInfo::exists(homeFile(QStringLiteral("property.ini"))));
}

TEST_F(IniTest, FileNamesResolve)
{
    const QString tmp = TemporaryFolder();
    const std::pair<QByteArray, QString> cases[] = {
        {"rds.ini", homeFile(QStringLiteral("rds.ini"))},
        {"%tmpdir%x.ini", tmp + QStringLiteral("/x.ini")},
        {"%windir%x.ini", homeFile(QStringLiteral("x.ini"))},
        {"%sysdir%x.ini", homeFile(QStringLiteral("x.ini"))},
        {"C:x.ini", QStringLiteral("C:x.ini")},
        {"sub\\x.ini", QStringLiteral("sub/x.ini")},
        {"/etc/quiven/x.ini", QStringLiteral("/etc/quiven/x.ini")},
    };
    for (const auto &[name, path] : cases)
        EXPECT_EQ(THIini::ResolveFileName(name), path) << name.constData();
}

TEST_F(IniTest, AWriteThatFailsIsSilent)
{
    QDir().mkpath(homeFile(QStringLiteral("rds.ini")));
    THIini ini;
    configure(ini, {"RDS Settings", "PTY", Type::Integer, "0"});
    ini.onKeyRead = Recorder::input(&rec);
    TData value;
    SetInteger(value, 5);
    writeKey(ini, value);
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_EQ(readKey(ini).intValue, 0);
}

} // namespace
