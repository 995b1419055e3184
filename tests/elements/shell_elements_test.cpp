// SPDX-License-Identifier: GPL-3.0-or-later
// Opening documents and putting text on the clipboard.
#include "elements/hiClipboard.h"
#include "elements/hiWinExec.h"
#include "platform/ShellOpen.h"
#include "runtime/MessageBox.h"
#include "shared/ProgramFolder.h"
#include "support/LoggedWarnings.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScratchOpener.h"

#include <QClipboard>
#include <QCoreApplication>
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
    // The files the opener was given for `file`, once it has ended.
    QStringList open(const QByteArray &file)
    {
        ScratchOpener opener;
        THIWinExec exec;
        exec.FileName = file;
        TData data;
        exec.doShellOpen(data, 0);
        EXPECT_TRUE(ScratchOpener::waitUntilOpenersEnded());
        return opener.paths();
    }
    // The document's name: one of this process's own, since the tests run side by side and share the
    // folder beside the executable.
    static QByteArray docName()
    {
        return "quiven-test-help-" + QByteArray::number(QCoreApplication::applicationPid()) + ".pdf";
    }
    static QString besideExecutable() { return ExecutableFolder() + u'/' + QString::fromLatin1(docName()); }
    // A scratch copy of the installed layout: <bin>/../share/doc/quiven beside the test's own folder.
    static QString installedFolder() { return ExecutableFolder() + QStringLiteral("/../share/doc/quiven"); }
    static QString installedDocument()
    {
        return QDir::cleanPath(installedFolder() + u'/' + QString::fromLatin1(docName()));
    }
};

TEST_F(ShellOpenTest, DocumentsAreLookedUpInTheProgramFolderThenBesideTheExecutable)
{
    EXPECT_TRUE(open(docName()).isEmpty());
    writeBytes(besideExecutable(), "%PDF");
    EXPECT_EQ(open(docName()), QStringList{besideExecutable()});
    writeBytes(homeFile(QString::fromLatin1(docName())), "%PDF");
    // The help button sends the name with trailing blanks.
    const QStringList inHome{homeFile(QString::fromLatin1(docName()))};
    EXPECT_EQ(open(docName() + "         "), inHome);
    EXPECT_EQ(open(homeFile(QString::fromLatin1(docName())).toLocal8Bit()), inHome);
    EXPECT_TRUE(open("").isEmpty());
}

TEST_F(ShellOpenTest, TheInstalledDocumentsFolderComesLast)
{
    ASSERT_TRUE(QDir().mkpath(installedFolder()));
    writeBytes(installedDocument(), "%PDF");
    EXPECT_EQ(open(docName() + "         "), QStringList{installedDocument()});
    writeBytes(besideExecutable(), "%PDF");
    EXPECT_EQ(open(docName()), QStringList{besideExecutable()});
    writeBytes(homeFile(QString::fromLatin1(docName())), "%PDF");
    EXPECT_EQ(open(docName()), QStringList{homeFile(QString::fromLatin1(docName()))});
}

// The opener runs on its own; its exit status says whether the document opened. A failure is logged and,
// where the element has a caption, told in a box that does not wait, with the file's path.
TEST_F(ShellOpenTest, AnOpenerThatFailsIsToldWithTheFilesPath)
{
    static QList<QByteArray> notices;
    const TMessageBoxFunction before = SetNoticeFunction(
        [](const QByteArray &text, const QByteArray &caption) { notices << caption + ": " + text; });
    writeBytes(besideExecutable(), "%PDF");
    const QByteArray where = QFile::encodeName(besideExecutable());
    const struct
    {
        int status;
        QByteArray failure; // empty: it opened, and nothing is said
    } cases[] = {
        {0, {}},
        {3, "xdg-open ended with exit status 3: no program for this file was found"},
        {4, "xdg-open ended with exit status 4: the program for this file failed"},
        {1, "xdg-open ended with exit status 1"},
        {ScratchOpener::NoOpener, "no xdg-open on the PATH (install xdg-utils)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        notices.clear();
        LoggedWarnings log;
        ScratchOpener opener(c.status);
        THIWinExec exec;
        exec.FileName = docName() + "         ";
        exec.FailureCaption = "Help";
        TData data;
        exec.doShellOpen(data, 0);
        ASSERT_TRUE(ScratchOpener::waitUntilOpenersEnded());
        if (c.status != ScratchOpener::NoOpener) {
            EXPECT_EQ(opener.paths(), QStringList{besideExecutable()});
        }
        if (c.failure.isEmpty()) {
            EXPECT_TRUE(notices.isEmpty()) << notices.value(0).constData();
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(u'\n').toStdString();
            continue;
        }
        const QByteArray told =
            "Help: The desktop could not open this file (" + c.failure + "). It is here:\n" + where;
        EXPECT_EQ(notices, QList<QByteArray>{told});
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().contains(QString::fromLocal8Bit(c.failure)) &&
                    log.lines().first().contains(besideExecutable()))
            << log.lines().first().toStdString();
    }
    // Without a caption a failure is only logged.
    notices.clear();
    LoggedWarnings log;
    ScratchOpener failing(3);
    THIWinExec exec;
    exec.FileName = docName();
    TData data;
    exec.doShellOpen(data, 0);
    ASSERT_TRUE(ScratchOpener::waitUntilOpenersEnded());
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(log.lines().size(), 1);
    SetNoticeFunction(before);
}

// A document that is nowhere is told with the folders searched, without starting the opener.
TEST_F(ShellOpenTest, AMissingDocumentIsToldWithTheFoldersSearched)
{
    static QList<QByteArray> notices;
    const TMessageBoxFunction before =
        SetNoticeFunction([](const QByteArray &text, const QByteArray &) { notices << text; });
    LoggedWarnings log;
    ScratchOpener opener;
    THIWinExec exec;
    exec.FileName = docName();
    exec.FailureCaption = "Help";
    TData data;
    exec.doShellOpen(data, 0);
    SetNoticeFunction(before);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().startsWith("The file \"" + docName() + "\" was not found in:\n" +
                                           QFile::encodeName(ProgramFolder())))
        << notices.first().constData();
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(opener.paths().isEmpty());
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
