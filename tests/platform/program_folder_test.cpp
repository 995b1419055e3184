// Where the program keeps its files.
#include "platform/ProgramFolder.h"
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

TEST_F(ProgramFolderTest, WithoutHomeVariableAWritableExecutableFolderIsUsed)
{
    qunsetenv("QUIVEN_HOME");
    EXPECT_EQ(ExecutableFolder(), QCoreApplication::applicationDirPath());
    if (QFileInfo(ExecutableFolder()).isWritable())
        EXPECT_EQ(ProgramFolder(), ExecutableFolder());
    else
        EXPECT_EQ(ProgramFolder(), config() + QStringLiteral("/quiven"));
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
