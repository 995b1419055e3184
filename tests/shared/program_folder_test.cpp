// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files.
#include "shared/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

using ProgramFolderTest = ProgramFolderFixture;

TEST_F(ProgramFolderTest, HomeVariableNamesTheFolderAndIsCreated)
{
    const QString folder = root() + QStringLiteral("/not/yet/there");
    qputenv("QUIVEN_HOME", folder.toLocal8Bit());
    EXPECT_EQ(ProgramFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// The test program's folder holds no rds.ini: it is no portable copy, however writable it is.
TEST_F(ProgramFolderTest, WithoutHomeVariableTheConfigFolderIsUsed)
{
    qunsetenv("QUIVEN_HOME");
    EXPECT_EQ(ExecutableFolder(), QCoreApplication::applicationDirPath());
    ASSERT_FALSE(QFileInfo::exists(ExecutableFolder() + QStringLiteral("/rds.ini")));
    EXPECT_EQ(ProgramFolder(), config() + QStringLiteral("/quiven"));
    EXPECT_TRUE(QFileInfo(config() + QStringLiteral("/quiven")).isDir());
}

TEST_F(ProgramFolderTest, OnlyAPortableCopyKeepsItsFilesBesideTheExecutable)
{
    const struct
    {
        const char *folder; // below the test's root; "prefix" is the install prefix given
        const char *files;  // made in the folder, separated by ";" ("../" reaches its parent)
        bool portable;
    } cases[] = {
        {"copy", "", false},
        {"copy", "quiven", false},
        {"copy", "rds.ini", true},
        {"copy", "quiven.portable", true},
        {"prefix", "rds.ini", false},
        {"prefix/bin", "rds.ini", false},
        {"prefix/bin", "quiven.portable", false},
        {"prefixed/bin", "rds.ini", true},
        {"opt/bin", "rds.ini;../share/applications/quiven.desktop", false},
    };
    for (const auto &c : cases) {
        const QString folder = root() + QStringLiteral("/case/") + QString::fromLatin1(c.folder);
        SCOPED_TRACE(std::string(c.folder) + " with " + c.files);
        QDir(root() + QStringLiteral("/case")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QByteArray &file : QByteArray(c.files).split(';')) {
            if (file.isEmpty()) continue;
            const QString path = QDir::cleanPath(folder + QLatin1Char('/') + QString::fromLatin1(file));
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeBytes(path, "");
        }
        const QStringList prefixes{QStringLiteral("/usr"), root() + QStringLiteral("/case/prefix")};
        EXPECT_EQ(IsPortableFolder(folder, prefixes), c.portable);
    }
    // The Debian package installs under /usr.
    EXPECT_TRUE(InstallPrefixes().contains(QStringLiteral("/usr")));
}

TEST_F(ProgramFolderTest, EnteringMakesItTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    EXPECT_TRUE(EnterProgramFolder());
    EXPECT_EQ(QDir::currentPath(), home());
    QDir::setCurrent(before);
}

TEST_F(ProgramFolderTest, ARelativeHomeStaysWhereItWasAfterEntering)
{
    const QString before = QDir::currentPath();
    QDir::setCurrent(root());
    qputenv("QUIVEN_HOME", "relative");
    const QString folder = root() + QStringLiteral("/relative");
    EXPECT_EQ(ProgramFolder(), folder);
    EXPECT_TRUE(EnterProgramFolder());
    EXPECT_EQ(ProgramFolder(), folder);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/relative")));
    QDir::setCurrent(before);
}

} // namespace
