// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file survives writes that fail and a process killed while it writes.
#include "shared/SettingsBatch.h"
#include "shared/SettingsDocument.h"
#include "shared/SettingsFile.h"
#include "support/FileMode.h"
#include "support/FolderWatch.h"
#include "support/LoggedWarnings.h"
#include "support/ProgramFolderFixture.h"
#include "support/SmallTmpfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace {

const char *const LoopVariable = "QUIVEN_TEST_WRITE_LOOP";
const QByteArray Before =
    "; kept\r\n[Select device]\r\nCOM Port=COM1\r\n\r\n[RDS Settings]\r\nRT=old\r\nPTY=4\r\n";

QByteArray bigValue(int round)
{
    return QByteArray(2000000, char('a' + round % 2));
}

QByteArray fileWith(const QByteArray &rt)
{
    QByteArray text = Before;
    return text.replace("RT=old", "RT=" + rt);
}

// The helper process: started as this test program with the loop variable set, it writes big values in
// turn for ever, reporting each finished write with one byte on its output. It runs before main.
const bool HelperLoop = [] {
    const QByteArray path = qgetenv(LoopVariable);
    if (path.isEmpty()) return false;
    const SettingsFile file(QString::fromLocal8Bit(path));
    for (int round = 0;; ++round) {
        file.write("RDS Settings", "RT", bigValue(round));
        std::fputc('w', stdout);
        std::fflush(stdout);
    }
}();

class SettingsDurability : public ProgramFolderFixture
{
  protected:
    QString path() const { return homeFile(QStringLiteral("rds.ini")); }
    void startWriter(QProcess &writer) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(LoopVariable), path());
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_list_tests")});
    }
    // Waits until the writer has reported `count` finished writes in all; false when it ended first.
    static bool waitForReports(QProcess &writer, QByteArray &reported, qsizetype count)
    {
        while (reported.size() < count && writer.waitForReadyRead(-1))
            reported += writer.readAllStandardOutput();
        return reported.size() >= count;
    }
    QStringList folderEntries() const
    {
        return QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_F(SettingsDurability, AKilledWriterLeavesAWholeFile)
{
    const QByteArray valid[] = {Before, fileWith(bigValue(0)), fileWith(bigValue(1))};
    writeBytes(path(), Before);
    for (int round = 1; round <= 20; ++round) {
        QProcess writer;
        startWriter(writer);
        QByteArray reported;
        ASSERT_TRUE(waitForReports(writer, reported, 1)) << "the writer stopped by itself";
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(waitForReports(writer, reported, 4)) << "the writer stopped by itself";
        // Kill it anywhere within one of the next writes.
        const qint64 oneWrite = clock.nsecsElapsed() / 1000 / (reported.size() - 1);
        QThread::usleep(QRandomGenerator::global()->bounded(qMax<qint64>(1, oneWrite)));
        writer.kill();
        writer.waitForFinished(-1);
        const QByteArray now = readBytes(path());
        EXPECT_TRUE(now == valid[0] || now == valid[1] || now == valid[2])
            << "round " << round << ": " << now.size() << " bytes";
    }
}

TEST_F(SettingsDurability, WriteOverADirectoryOrUnderAFileFails)
{
    QDir().mkpath(path());
    EXPECT_FALSE(SettingsFile(path()).write("A", "k", "1"));
    EXPECT_TRUE(QFileInfo(path()).isDir());
    EXPECT_EQ(SettingsFile(path()).readText("A", "k"), "");
    writeBytes(homeFile(QStringLiteral("plain")), "x");
    EXPECT_FALSE(SettingsFile(homeFile(QStringLiteral("plain/rds.ini"))).write("A", "k", "1"));
    EXPECT_EQ(readBytes(homeFile(QStringLiteral("plain"))), "x");
}

TEST_F(SettingsDurability, ReadOnlyFolderKeepsTheOldFile)
{
    writeBytes(path(), Before);
    ASSERT_EQ(chmod(home().toLocal8Bit().constData(), 0555), 0);
    QFile probe(homeFile(QStringLiteral("probe")));
    const bool permissionsStopWrites = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    const bool written = SettingsFile(path()).write("RDS Settings", "RT", "new");
    chmod(home().toLocal8Bit().constData(), 0755);
    if (!permissionsStopWrites)
        GTEST_SKIP()
            << "permissions do not stop this user's writes; FullDiskKeepsTheOldFile covers a failed write";
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path()), Before);
}

// A file size limit makes the replacement fail part-way, as a full disk would.
TEST_F(SettingsDurability, FullDiskKeepsTheOldFile)
{
    writeBytes(path(), Before);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = SettingsFile(path()).write("RDS Settings", "RT", QByteArray(200000, 'z'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path()), Before);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("rds.ini")});
}

// A full file system: the write of the new file fails (ENOSPC); the old file stays, the failure is logged
// once, and the change is written by a later batch once there is room.
TEST_F(SettingsDurability, FullFileSystemKeepsTheOldFileAndALaterBatchWritesTheChange)
{
    SmallTmpfs disk(root() + QStringLiteral("/full"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().constData() << "; FullDiskKeepsTheOldFile covers a failed write";
    const QString path = disk.filePath(QStringLiteral("rds.ini"));
    writeBytes(path, Before);
    const SettingsFile file(path);
    EXPECT_EQ(file.readText("RDS Settings", "RT"), "old");
    ASSERT_TRUE(disk.fill());
    LoggedWarnings log;
    for (const QByteArray rt : {"first", "second"}) {
        const SettingsBatch batch;
        file.write("RDS Settings", "RT", rt);
        file.write("RDS Settings", "PTY", "9");
    }
    EXPECT_EQ(readBytes(path), Before);
    EXPECT_EQ(QDir(disk.filePath(".")).entryList(QDir::Files), (QStringList{"filler", "rds.ini"}));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains(path)) << log.lines().first().toStdString();
    EXPECT_EQ(file.readText("RDS Settings", "RT"), "second") << "the program goes on with its values";
    disk.empty();
    {
        const SettingsBatch batch;
    }
    EXPECT_EQ(readBytes(path), fileWith("second").replace("PTY=4", "PTY=9"));
}

// Only a regular file is read (without blocking, and not beyond a bound); anything else reads as empty
// and is never replaced.
TEST_F(SettingsDurability, AFileThatIsNotARegularFileOfSaneSizeIsNeitherReadNorReplaced)
{
    const QByteArray big = "[A]\r\nk=1\r\n" + QByteArray(SettingsDocument::MaxFileSize, ';');
    const struct
    {
        const char *name;
        std::function<void(const QString &)> make;
    } cases[] = {
        {"FIFO", [](const QString &p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"link to the zero device",
         [](const QString &p) { ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(p).constData()), 0); }},
        {"larger than the bound", [&](const QString &p) { writeBytes(p, big); }},
    };
    for (const auto &c : cases) {
        const QString path = homeFile(QString::fromLatin1(c.name) + QStringLiteral(".ini"));
        c.make(path);
        const auto state = [&] {
            const QFileInfo info(path);
            return std::tuple(info.isSymLink(), info.symLinkTarget(), info.size(), info.lastModified());
        };
        const auto before = state();
        const SettingsFile file(path);
        EXPECT_EQ(file.readText("A", "k"), "") << c.name;
        EXPECT_EQ(file.readInteger("A", "k", 5), 5) << c.name;
        EXPECT_FALSE(file.write("A", "k", "2")) << c.name;
        EXPECT_TRUE(state() == before) << c.name;
    }
}

// A loop of links in the place of the file: read again and again, it is logged once; once the loop is
// gone, the file is written again.
TEST_F(SettingsDurability, ALoopOfLinksIsLoggedOnce)
{
    ASSERT_EQ(::symlink("loop.ini", QFile::encodeName(path()).constData()), 0);
    ASSERT_EQ(::symlink("rds.ini", QFile::encodeName(homeFile(QStringLiteral("loop.ini"))).constData()), 0);
    const SettingsFile file(path());
    LoggedWarnings log;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(file.readInteger("A", "k", 7), 7);
    EXPECT_FALSE(file.write("A", "k", "1"));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains(path() + QStringLiteral(" cannot be examined")))
        << log.lines().first().toStdString();
    QFile::remove(path());
    EXPECT_TRUE(file.write("A", "k", "1"));
    EXPECT_EQ(readBytes(path()), "[A]\r\nk=1\r\n");
}

// A write that would make the file larger than it is ever read is refused as a failed write is: logged
// once, the old file kept, the program going on with its values; it is written once it fits again.
TEST_F(SettingsDurability, AWriteThatWouldPassTheReadBoundIsRefused)
{
    const QByteArray head = "[A]\r\nk=1\r\n;";
    const QByteArray before =
        head + QByteArray(SettingsDocument::MaxFileSize - head.size() - 22, ';') + "\r\n";
    writeBytes(path(), before);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    const SettingsFile file(path());
    LoggedWarnings log;
    EXPECT_FALSE(file.write("A", "k", QByteArray(30, 'v')));
    EXPECT_FALSE(file.write("A", "other", "1"));
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(file.readText("A", "k"), QByteArray(30, 'v'));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("would be larger than 8 MiB")))
        << log.lines().first().toStdString();
    EXPECT_FALSE(file.remove("A", "other")) << "still too large with the long value";
    EXPECT_TRUE(file.write("A", "k", QByteArray(21, 'v')));
    EXPECT_EQ(readBytes(path()), QByteArray(before).replace("k=1", "k=" + QByteArray(21, 'v')));
    EXPECT_EQ(readBytes(path()).size(), SettingsDocument::MaxFileSize);
}

// The file holds the remote control's secrets: it is written for its owner alone, also over a file others
// could read, and a file others could read is made its owner's alone when it is read; a link's target is
// left to its own rights until it is written.
TEST_F(SettingsDurability, TheFileIsItsOwnersAlone)
{
    const mode_t savedMask = ::umask(022);
    const struct
    {
        const char *name;
        int before; // -1: no file
        bool write;
        int after;
        qsizetype logged;
    } cases[] = {
        {"created.ini", -1, true, 0600, 0},        {"over 0644.ini", 0644, true, 0600, 1},
        {"over 0666.ini", 0666, true, 0600, 1},    {"read 0644.ini", 0644, false, 0600, 1},
        {"read 0640.ini", 0640, false, 0600, 1},   {"read 0600.ini", 0600, false, 0600, 0},
        {"read 0400.ini", 0400, false, 0400, 0},   {"link read.ini", 0644, false, 0644, 0},
        {"link written.ini", 0644, true, 0600, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QString target = homeFile(name);
        QString path = target;
        if (c.before >= 0) {
            writeBytes(target, Before);
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), mode_t(c.before)), 0);
        }
        if (name.startsWith(QLatin1String("link"))) {
            path = homeFile(QStringLiteral("to ") + name);
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
                      0);
        }
        LoggedWarnings log;
        const SettingsFile file(path);
        if (c.write)
            EXPECT_TRUE(file.write("RDS Settings", "RT", "new"));
        else
            EXPECT_EQ(file.readText("RDS Settings", "RT"), c.before < 0 ? "" : "old");
        EXPECT_EQ(FileMode(target), c.after);
        EXPECT_EQ(log.lines().size(), c.logged) << log.lines().join('\n').toStdString();
    }
    ::umask(savedMask);
}

// Reads come from the copy in memory; a change made on the disk by someone else is read again.
TEST_F(SettingsDurability, TheFileIsReadOnceAndAgainOnlyWhenItChangesOnTheDisk)
{
    // Its owner's alone, as the program leaves it: a file open to others is opened once more to close it.
    writeBytes(path(), Before);
    ASSERT_EQ(::chmod(QFile::encodeName(path()).constData(), 0600), 0);
    FolderWatch watch(home());
    ASSERT_TRUE(watch.valid());
    const SettingsFile file(path());
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(file.readText("RDS Settings", "RT"), "old");
        EXPECT_EQ(file.readInteger("RDS Settings", "PTY", 0), 4);
    }
    {
        const SettingsBatch batch;
        for (int i = 0; i < 50; ++i)
            file.write("RDS Settings", "PTY", QByteArray::number(i));
    }
    EXPECT_EQ(file.readInteger("RDS Settings", "PTY", 0), 49);
    EXPECT_EQ(watch.opens("rds.ini"), 1);
    EXPECT_EQ(watch.replacements("rds.ini"), 1);
    QThread::msleep(20);
    writeBytes(path(), fileWith("changed by hand"));
    EXPECT_EQ(file.readText("RDS Settings", "RT"), "changed by hand");
}

} // namespace
