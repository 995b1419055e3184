// SPDX-License-Identifier: GPL-3.0-or-later
// Profiles: the name's rule, the option on a command line, and the folder, slots and texts that follow
// the current profile.
#include "shared/LocalSlot.h"
#include "shared/Profile.h"
#include "shared/ProfileName.h"
#include "shared/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScopedRuntimeFolder.h"

#include <QFileInfo>
#include <unistd.h>
#include <vector>

namespace {

TEST(ProfileName, OnlyLettersDigitsDashAndUnderscoreUpTo32StartingWithALetterOrDigit)
{
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {
        {"site-b", true},
        {"A", true},
        {"9_north", true},
        {"abcdefghijklmnopqrstuvwxyz012345", true},   // 32
        {"abcdefghijklmnopqrstuvwxyz0123456", false}, // 33
        {"", false},
        {"-status", false},
        {"_x", false},
        {"site b", false},
        {"site.b", false},
        {"..", false},
        {"a/b", false},
        {"s\xc3\xbc"
         "d",
         false},
        {"a\nb", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProfileName::IsValid(c.name), c.valid) << c.name;
    EXPECT_FALSE(ProfileName::IsValid(nullptr));
}

// The option is found anywhere, taken out whole, and what is left keeps its order and its final null.
TEST(ProfileName, TheOptionIsFoundAndTakenOut)
{
    const struct
    {
        std::vector<const char *> arguments;
        const char *name; // null: none follows
        bool usable;
        const char *left; // the arguments left, joined by " "
    } cases[] = {
        {{"--status"}, nullptr, true, "--status"},
        {{"--profile", "b", "--ta", "on"}, "b", true, "--ta on"},
        {{"--ta", "on", "--profile", "b"}, "b", true, "--ta on"},
        {{"--profile=b", "--status"}, "b", true, "--status"},
        {{"-platform", "offscreen", "--profile", "site_2"}, "site_2", true, "-platform offscreen"},
        {{"--profile"}, nullptr, false, ""},
        {{"--profile", "bad!"}, "bad!", false, ""},
        {{"--profile", "a", "--profile", "b"}, "a", false, "--profile b"},
    };
    for (const auto &c : cases) {
        std::vector<char *> argv{const_cast<char *>("quiven")};
        for (const char *argument : c.arguments)
            argv.push_back(const_cast<char *>(argument));
        argv.push_back(nullptr);
        int argc = int(argv.size()) - 1;
        const ProfileName::Option option = ProfileName::Find(argc, argv.data());
        SCOPED_TRACE(c.left);
        EXPECT_EQ(option.name ? QByteArray(option.name) : QByteArray(), QByteArray(c.name));
        EXPECT_EQ(ProfileName::IsUsable(option), c.usable);
        ProfileName::Remove(argc, argv.data(), option);
        QByteArrayList left;
        for (int i = 1; i < argc; ++i)
            left << argv[size_t(i)];
        EXPECT_EQ(left.join(' '), QByteArray(c.left));
        EXPECT_EQ(argv[size_t(argc)], nullptr);
    }
}

class ProfileTest : public ProgramFolderFixture
{
  protected:
    void TearDown() override
    {
        SetCurrentProfile(QString());
        ProgramFolderFixture::TearDown();
    }
    QString runtime() const { return m_runtime.path(); }

  private:
    ScopedRuntimeFolder m_runtime;
};

// Everything named after the profile: the default profile's names are today's.
TEST_F(ProfileTest, TheFolderSlotsAndTextsFollowTheProfile)
{
    qunsetenv("QUIVEN_SLOT_NAME");
    const QString user = QString::number(::getuid());
    const struct
    {
        QString profile;
        QString folder; // below home()
        QString slot;
        QByteArray title;
        QStringList arguments;
    } cases[] = {
        {QString(), QString(), QStringLiteral("Quiven-") + user, "\"Quiven\" Encoder", {}},
        {QStringLiteral("site-b"),
         QStringLiteral("/profiles/site-b"),
         QStringLiteral("Quiven-profile-site-b-") + user,
         "\"Quiven\" Encoder - site-b",
         {QStringLiteral("--profile"), QStringLiteral("site-b")}},
        // A name that is not valid is not taken: the default profile stays.
        {QStringLiteral("../x"), QString(), QStringLiteral("Quiven-") + user, "\"Quiven\" Encoder", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profile.toStdString());
        SetCurrentProfile(c.profile);
        EXPECT_EQ(ProgramFolder(), home() + c.folder);
        EXPECT_TRUE(QFileInfo(home() + c.folder).isDir()) << "made on first use";
        EXPECT_EQ(ProfileFolder(CurrentProfile()), home() + c.folder);
        EXPECT_EQ(DefaultProgramFolder(), home());
        EXPECT_EQ(LocalSlotPath("Quiven"), runtime() + u'/' + c.slot);
        EXPECT_EQ(ProfileTitled("\"Quiven\" Encoder"), c.title);
        EXPECT_EQ(ProfileArguments(), c.arguments);
    }
}

// A test's slot name stands for "Quiven", and the profile still qualifies it: two profiles started by one
// test have slots apart.
TEST_F(ProfileTest, TheTestsSlotNameIsQualifiedToo)
{
    qputenv("QUIVEN_SLOT_NAME", "t1");
    SetCurrentProfile(QStringLiteral("b"));
    EXPECT_EQ(LocalSlotPath("Quiven"),
              runtime() + QStringLiteral("/t1-profile-b-") + QString::number(::getuid()));
    EXPECT_EQ(ProfileQualified(QStringLiteral("quiven-automation"), u"-"),
              QStringLiteral("quiven-automation-b"));
    qunsetenv("QUIVEN_SLOT_NAME");
}

} // namespace
