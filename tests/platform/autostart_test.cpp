// SPDX-License-Identifier: GPL-3.0-or-later
// Starting with the desktop session: the entry file and its Exec line.
#include "platform/Autostart.h"
#include "support/ProgramFolderFixture.h"

#include <QFileInfo>

namespace {

class AutostartTest : public ProgramFolderFixture
{
  protected:
    QString entry() const { return config() + QStringLiteral("/autostart/Quiven.desktop"); }
    QByteArray execLine() const
    {
        for (const QByteArray &line : readBytes(entry()).split('\n'))
            if (line.startsWith("Exec=")) return line.mid(5);
        return QByteArray();
    }
};

TEST_F(AutostartTest, WriteCreatesAndRemoveRemovesTheDesktopEntry)
{
    EXPECT_TRUE(WriteAutostartEntry(QStringLiteral("Quiven"), QStringLiteral("/opt/quiven/quiven")));
    const QByteArray text = readBytes(entry());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nName=Quiven\n"));
    EXPECT_EQ(execLine(), "\"/opt/quiven/quiven\"");
    EXPECT_TRUE(RemoveAutostartEntry(QStringLiteral("Quiven")));
    EXPECT_FALSE(QFileInfo::exists(entry()));
    EXPECT_TRUE(RemoveAutostartEntry(QStringLiteral("Quiven")));
}

TEST_F(AutostartTest, TheExecutablePathKeepsTheFileSystemsBytes)
{
    for (const QString &path :
         {QString::fromUtf8("/home/jürgen/quiven"), QString::fromUtf8("/home/дом/q €")}) {
        ASSERT_TRUE(WriteAutostartEntry(QStringLiteral("Quiven"), path));
        EXPECT_EQ(QString::fromUtf8(execLine()), DesktopExecValue(path));
        EXPECT_TRUE(execLine().contains(QFile::encodeName(path))) << execLine().constData();
    }
}

struct ExecCase
{
    QString path;
    QString exec;
};

// The Exec value as it stands in the file: argument quoting first, then the string escapes.
const ExecCase ExecCases[] = {
    {QStringLiteral("/opt/my apps/quiven"), QStringLiteral("\"/opt/my apps/quiven\"")},
    {QStringLiteral("/a$HOME/b`x`"), QStringLiteral("\"/a\\\\$HOME/b\\\\`x\\\\`\"")},
    {QStringLiteral("/a\"b"), QStringLiteral("\"/a\\\\\"b\"")},
    {QStringLiteral("/a\\b"), QStringLiteral("\"/a\\\\\\\\b\"")},
    {QStringLiteral("/100%/q;rm -rf ~"), QStringLiteral("\"/100%%/q;rm -rf ~\"")},
    {QStringLiteral("/a'b\nc"), QStringLiteral("\"/a'b\\nc\"")},
    {QString::fromUtf8("/дом/quiven"), QString::fromUtf8("\"/дом/quiven\"")},
};

TEST_F(AutostartTest, ExecLineQuotesThePathAsOneArgument)
{
    for (const ExecCase &c : ExecCases) {
        EXPECT_EQ(DesktopExecValue(c.path), c.exec) << c.path.toStdString();
        ASSERT_TRUE(WriteAutostartEntry(QStringLiteral("Quiven"), c.path));
        EXPECT_EQ(QString::fromUtf8(execLine()), c.exec);
    }
}

TEST_F(AutostartTest, NamesThatAreNotPlainFileNamesAreRefused)
{
    for (const char *name : {"", ".", "..", "../../escape", "a/b"}) {
        EXPECT_FALSE(WriteAutostartEntry(QString::fromUtf8(name), QStringLiteral("/q"))) << name;
        EXPECT_TRUE(RemoveAutostartEntry(QString::fromUtf8(name))) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(config() + QStringLiteral("/escape.desktop")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/escape.desktop")));
}

} // namespace

namespace {

// A profile's entry starts the program with its profile: each argument quoted on its own.
TEST_F(AutostartTest, TheArgumentsFollowTheExecutableOnTheExecLine)
{
    const QString name = QStringLiteral("Quiven-profile-site-b");
    ASSERT_TRUE(WriteAutostartEntry(name, QStringLiteral("/opt/quiven/quiven"),
                                    {QStringLiteral("--profile"), QStringLiteral("site-b")}));
    const QByteArray text = readBytes(config() + QStringLiteral("/autostart/Quiven-profile-site-b.desktop"));
    EXPECT_TRUE(text.contains("\nName=Quiven-profile-site-b\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nExec=\"/opt/quiven/quiven\" \"--profile\" \"site-b\"\n"))
        << text.constData();
    EXPECT_TRUE(RemoveAutostartEntry(name));
    EXPECT_FALSE(QFileInfo::exists(config() + QStringLiteral("/autostart/Quiven-profile-site-b.desktop")));
}

} // namespace
