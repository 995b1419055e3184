// SPDX-License-Identifier: GPL-3.0-or-later
// Opening documents and putting text on the clipboard.
#include "elements/hiClipboard.h"
#include "elements/hiWinExec.h"
#include "platform/ProgramFolder.h"
#include "platform/ShellOpen.h"
#include "support/OpenedFiles.h"
#include "support/ProgramFolderFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace {

class ShellOpenTest : public ProgramFolderFixture
{
  protected:
    void SetUp() override { ProgramFolderFixture::SetUp(); }
    void TearDown() override
    {
        QFile::remove(besideExecutable());
        QDir(installedFolder()).removeRecursively();
        ProgramFolderFixture::TearDown();
    }
    QStringList open(const QByteArray &file)
    {
        m_opened.paths.clear();
        THIWinExec exec;
        exec.FileName = file;
        TData data;
        exec.doShellOpen(data, 0);
        return m_opened.paths;
    }
    static QString besideExecutable() { return ExecutableFolder() + QStringLiteral("/quiven-test-help.pdf"); }
    // A scratch copy of the installed layout: <bin>/../share/doc/quiven beside the test's own folder.
    static QString installedFolder() { return ExecutableFolder() + QStringLiteral("/../share/doc/quiven"); }
    static QString installedDocument()
    {
        return QDir::cleanPath(installedFolder() + QStringLiteral("/quiven-test-help.pdf"));
    }

    OpenedFiles m_opened;
};

TEST_F(ShellOpenTest, DocumentsAreLookedUpInTheProgramFolderThenBesideTheExecutable)
{
    EXPECT_TRUE(open("quiven-test-help.pdf").isEmpty());
    writeBytes(besideExecutable(), "%PDF");
    EXPECT_EQ(open("quiven-test-help.pdf"), QStringList{besideExecutable()});
    writeBytes(homeFile(QStringLiteral("quiven-test-help.pdf")), "%PDF");
    // The help button sends the name with trailing blanks.
    const QStringList inHome{homeFile(QStringLiteral("quiven-test-help.pdf"))};
    EXPECT_EQ(open("quiven-test-help.pdf         "), inHome);
    EXPECT_EQ(open(homeFile(QStringLiteral("quiven-test-help.pdf")).toLocal8Bit()), inHome);
    EXPECT_TRUE(open("").isEmpty());
}

TEST_F(ShellOpenTest, TheInstalledDocumentsFolderComesLast)
{
    ASSERT_TRUE(QDir().mkpath(installedFolder()));
    writeBytes(installedDocument(), "%PDF");
    EXPECT_EQ(open("quiven-test-help.pdf         "), QStringList{installedDocument()});
    writeBytes(besideExecutable(), "%PDF");
    EXPECT_EQ(open("quiven-test-help.pdf"), QStringList{besideExecutable()});
    writeBytes(homeFile(QStringLiteral("quiven-test-help.pdf")), "%PDF");
    EXPECT_EQ(open("quiven-test-help.pdf"), QStringList{homeFile(QStringLiteral("quiven-test-help.pdf"))});
}

TEST(ClipboardTest, PutTextPlacesUnicodeText)
{
    THIClipboard clipboard;
    TData data;
    SetString(data, "PS \xd0\xe0\xe4\xe8\xee 1");
    clipboard.doPutText(data, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("PS Радио 1"));
}

} // namespace
