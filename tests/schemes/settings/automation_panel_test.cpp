// SPDX-License-Identifier: GPL-3.0-or-later
// The "Automation" panel of the other settings page: its keys in rds.ini as the listeners read them, the
// event that hands them on, the user's changes, and the two texts it shows.
#include "schemes/settings/OtherSettingsPageFixture.h"
#include "shared/AutomationConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace {

constexpr const char *Section = AutomationConfig::Section;

// The edits, each named "Automation " and its key.
const char *const EditKeys[] = {"TCP port",     "UDP port",        "UECP TCP port", "UECP UDP port",
                                "Site address", "Encoder address", "Address",       "Allowed senders"};

class AutomationPanelTest : public OtherSettingsPageTest
{
  protected:
    // A page that has loaded `keys` of [Automation].
    std::unique_ptr<PageWindow> loadedAutomation(const std::vector<std::pair<QByteArray, QByteArray>> &keys)
    {
        writeSettings({});
        for (const auto &[key, value] : keys)
            ini().write(Section, key, value);
        auto p = std::make_unique<PageWindow>();
        p->fire(Page::Load);
        return p;
    }
    static QByteArray name(const char *key) { return QByteArray("Automation ") + key; }
};

} // namespace

// What is stored shows; a save writes every key under its own name, as AutomationConfig reads them.
TEST_F(AutomationPanelTest, KeysLoadIntoTheControlsAndSaveAsTheListenersReadThem)
{
    const std::vector<std::pair<QByteArray, QByteArray>> stored = {
        {"TCP port", "4001"},      {"UDP port", "4002"},
        {"UECP TCP port", "4003"}, {"UECP UDP port", "4004"},
        {"Site address", "17"},    {"Encoder address", "5"},
        {"Address", "0.0.0.0"},    {"Allowed senders", "192.168.1.0/24, 10.0.0.7"}};
    std::vector<std::pair<QByteArray, QByteArray>> keys = stored;
    keys.push_back({"Input code page", "windows-1251"});
    keys.push_back({"Virtual port", "1"});
    auto p = loadedAutomation(keys);
    for (const auto &[key, value] : stored)
        EXPECT_EQ(p->control<QLineEdit>(name(key))->text(), QString::fromLatin1(value)) << key.toStdString();
    EXPECT_EQ(p->control<QComboBox>("Automation Input code page")->currentText(), "Windows-1251");
    EXPECT_TRUE(p->checked("Automation Virtual port"));
    EXPECT_EQ(p->events(Page::AutomationSettings).size(), 1u);

    QFile::remove(homeFile(QStringLiteral("rds.ini")));
    p->fire(Page::Save);
    EXPECT_EQ(p->events(Page::AutomationSettings).size(), 2u);
    for (const auto &[key, value] : stored)
        EXPECT_EQ(ini().readText(Section, key), value) << key.toStdString();
    EXPECT_EQ(ini().readText(Section, "Input code page"), "Windows-1251");
    EXPECT_EQ(ini().readText(Section, "Virtual port"), "1");

    const AutomationConfig config = AutomationConfig::Load(homeFile(QStringLiteral("rds.ini")));
    EXPECT_EQ(config.problems(), "");
    EXPECT_EQ(config.tcpPort, 4001);
    EXPECT_EQ(config.uecpUdpPort, 4004);
    EXPECT_EQ(config.siteAddress, 17);
    EXPECT_EQ(config.encoderAddress, 5);
    EXPECT_EQ(config.address, "0.0.0.0");
    EXPECT_EQ(config.inputCodepage, AsciiCommands::InputCodepage::Windows1251);
    EXPECT_TRUE(config.virtualPort);
    EXPECT_EQ(config.listenRefusal(), "");
}

// Nothing stored: empty edits (their defaults as placeholders), the first code page, no virtual port; a
// save writes that, which reads as the defaults.
TEST_F(AutomationPanelTest, NothingStoredSavesTheDefaults)
{
    auto p = loadedAutomation({});
    for (const char *key : EditKeys)
        EXPECT_EQ(p->control<QLineEdit>(name(key))->text(), "") << key;
    EXPECT_EQ(p->control<QLineEdit>("Automation Address")->placeholderText(), "127.0.0.1");
    EXPECT_EQ(p->control<QComboBox>("Automation Input code page")->currentText(), "Windows-1252");
    EXPECT_FALSE(p->checked("Automation Virtual port"));
    p->fire(Page::Save);
    EXPECT_EQ(ini().readText(Section, "Virtual port"), "0");
    const AutomationConfig config = AutomationConfig::Load(homeFile(QStringLiteral("rds.ini")));
    EXPECT_EQ(config, AutomationConfig());
    EXPECT_EQ(config.problems(), "");
}

// The list shows the stored code page whatever its letter case, and the first one for anything else.
TEST_F(AutomationPanelTest, TheCodePageListShowsTheStoredOneOrTheDefault)
{
    const struct
    {
        const char *stored, *shown;
    } cases[] = {{"Windows-1252", "Windows-1252"},
                 {"windows-1251", "Windows-1251"},
                 {"ISO-8859-1", "ISO-8859-1"},
                 {"UTF-8", "Windows-1252"},
                 {"", "Windows-1252"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto p = loadedAutomation({{"Input code page", c.stored}});
        EXPECT_EQ(p->control<QComboBox>("Automation Input code page")->currentText(),
                  QString::fromLatin1(c.shown));
        const QStringList items = {"Windows-1252", "Windows-1251", "ISO-8859-1"};
        auto *list = p->control<QComboBox>("Automation Input code page");
        ASSERT_EQ(list->count(), items.size());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), items[i]);
    }
}

// Enter in an edit, a tick and a pick are each a change; typing alone is not. A loaded value is none.
TEST_F(AutomationPanelTest, EnterATickAndAPickAreChanges)
{
    auto p = loadedAutomation({{"TCP port", "4001"}, {"Virtual port", "1"}});
    p->page->events.entries.clear();
    p->fire(Page::ShowPage);
    p->click("Automation");
    size_t count = 0;
    for (const char *key : EditKeys) {
        SCOPED_TRACE(key);
        p->type(name(key), QStringLiteral("12"));
        EXPECT_EQ(p->events(Page::SettingsChanged).size(), count);
        QTest::keyClick(p->control<QLineEdit>(name(key)), Qt::Key_Return);
        EXPECT_EQ(p->events(Page::SettingsChanged).size(), ++count);
    }
    p->click("Automation Virtual port");
    EXPECT_EQ(p->events(Page::SettingsChanged).size(), ++count);
    p->pick("Automation Input code page", 2);
    EXPECT_EQ(p->events(Page::SettingsChanged).size(), ++count);
    EXPECT_TRUE(p->events(Page::AutomationSettings).empty());

    p->fire(Page::Save);
    EXPECT_EQ(p->events(Page::AutomationSettings).size(), 1u);
    for (const char *key : EditKeys)
        EXPECT_EQ(ini().readText(Section, key), "12") << key;
    EXPECT_EQ(ini().readText(Section, "Virtual port"), "0");
    EXPECT_EQ(ini().readText(Section, "Input code page"), "ISO-8859-1");
}

// The two texts the listeners give show under the options, wrapped.
TEST_F(AutomationPanelTest, TheListeningAddressAndTheLastCommandShow)
{
    PageWindow p;
    const struct
    {
        uint16_t input;
        const char *label, *text;
    } shown[] = {
        {Page::AutomationListening, "AutomationListening",
         "ASCII TCP 127.0.0.1:4001, UDP 127.0.0.1:4002; virtual port /run/user/1000/quiven-automation"},
        {Page::AutomationLastCommand, "AutomationLastCommand",
         "14:03:22 127.0.0.1:51234 (TCP) TEXT=Artist - Title: +"}};
    for (const auto &s : shown) {
        p.fire(s.input, StringData(s.text));
        auto *label = p.control<QLabel>(s.label);
        EXPECT_EQ(label->text(), QString::fromLatin1(s.text));
        EXPECT_TRUE(label->wordWrap());
    }
}
