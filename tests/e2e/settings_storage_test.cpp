// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable and the files it keeps: rds.ini and the schedule day files as other programs, a
// full disk or a killed save leave them.
#include "ExecutableFixture.h"
#include "support/FolderWatch.h"
#include "support/SmallTmpfs.h"

#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class SettingsStorage : public ExecutableFixture
{
  protected:
    // Starts the program, waits until it runs and ends it with SIGTERM; its exit code.
    int startAndClose(const QProcessEnvironment &extra = QProcessEnvironment(), QByteArray *errors = nullptr)
    {
        Launch how;
        how.keepLog = errors != nullptr;
        const auto quiven = launch({}, extra, how);
        if (!waitUntilRunning(*quiven)) {
            quiven->kill();
            quiven->waitForFinished(WaitMs);
            return -2;
        }
        terminate(*quiven);
        const int code = waitForExit(*quiven);
        if (errors) *errors = quiven->readAllStandardError();
        return code;
    }
    QStringList entries() const
    {
        return QDir(home()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

// Temporary files of saves cut short by a kill ("rds.ini.XXXXXX" and those of the day files) go at start;
// one that a live save holds, and files of other names, stay.
TEST_F(SettingsStorage, TemporariesOfSavesCutShortAreRemovedAtStart)
{
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\n");
    for (const char *name : {"rds.ini.AbC123", "DPS monday.dat.xY9z01", "DRT sunday.dat.000000",
                             "rds.ini.Held01", "notes.txt.AbC123", "rds.ini.toolong7", "rds.ini.ab-123"})
        writeBytes(homeFile(QLatin1String(name)), "partial");
    const int held =
        ::open(QFile::encodeName(homeFile(QStringLiteral("rds.ini.Held01"))).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_EQ(startAndClose(), 0);
    ::close(held);
    const QStringList left = entries();
    for (const char *gone : {"rds.ini.AbC123", "DPS monday.dat.xY9z01", "DRT sunday.dat.000000"})
        EXPECT_FALSE(left.contains(QLatin1String(gone))) << gone;
    for (const char *kept : {"rds.ini.Held01", "notes.txt.AbC123", "rds.ini.toolong7", "rds.ini.ab-123"})
        EXPECT_TRUE(left.contains(QLatin1String(kept))) << kept;
}

// A FIFO, a link to a device or a huge file in the place of rds.ini: the program starts with its defaults,
// ends on SIGTERM and leaves the entry as it was.
TEST_F(SettingsStorage, AnRdsIniThatIsNoRegularFileOfSaneSizeIsLeftAlone)
{
    const QString path = homeFile(QStringLiteral("rds.ini"));
    const QByteArray name = QFile::encodeName(path);
    const struct
    {
        const char *what;
        std::function<void()> make;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); }},
        {"link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", name.constData()), 0); }},
        {"64 MiB file",
         [&] { writeBytes(path, "[Select device]\r\nDevice=1\r\n" + QByteArray(64 << 20, ';')); }},
    };
    for (const auto &c : cases) {
        QFile::remove(path);
        c.make();
        struct stat before = {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);
        EXPECT_EQ(startAndClose(), 0) << c.what;
        struct stat after = {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
    }
}

// With the program folder on a full file system the shutdown save fails: rds.ini stays as it was, no
// temporary file is left and the log says so once.
TEST_F(SettingsStorage, AFullDiskLeavesRdsIniAsItWas)
{
    SmallTmpfs disk(root() + QStringLiteral("/full"));
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason().constData()
                     << "; SettingsDurability.FullDiskKeepsTheOldFile covers a write that fails part-way";
    const QByteArray before = "[Select device]\r\nCOM Port=COM 3\r\n";
    writeBytes(disk.filePath(QStringLiteral("rds.ini")), before);
    ASSERT_TRUE(disk.fill());
    QProcessEnvironment extra;
    extra.insert(QStringLiteral("QUIVEN_HOME"), disk.filePath(QStringLiteral(".")));
    QByteArray errors;
    EXPECT_EQ(startAndClose(extra, &errors), 0);
    EXPECT_EQ(readBytes(disk.filePath(QStringLiteral("rds.ini"))), before);
    const QStringList left = QDir(disk.filePath(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left.filter(QStringLiteral("rds.ini")), QStringList{QStringLiteral("rds.ini")});
    EXPECT_EQ(errors.count("cannot save " + QFile::encodeName(disk.filePath(QStringLiteral("rds.ini")))), 1)
        << errors.constData();
}

// A start and a close read rds.ini once and write it at most once.
TEST_F(SettingsStorage, AStartAndACloseReadRdsIniOnceAndWriteItAtMostOnce)
{
    writeSettings("[Select device]\r\nCOM Port=COM 3\r\nDevice=0\r\n");
    ASSERT_EQ(startAndClose(), 0);
    FolderWatch watch(home());
    ASSERT_TRUE(watch.valid());
    ASSERT_EQ(startAndClose(), 0);
    EXPECT_EQ(watch.opens("rds.ini"), 1);
    EXPECT_LE(watch.replacements("rds.ini"), 1);
}

// Day files nobody edited are not written at close: every byte stays, also of rows the table cannot show
// as they are.
TEST_F(SettingsStorage, DayFilesAreNotRewrittenWithoutAnEdit)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"DPS monday.dat",
         "Program Service =350=;Time =80=;\r\nCall us: 555-1234; open 24/7;10\r\nA;5;extra\r\nA\rB;5\r\n"},
        {"DRT sunday.dat", QByteArray("\x7f"
                                      "ELF\x02\x01\x01\x00\r\n\x00\x00;\xff\r\x00 binary",
                                      23)},
        {"DPS friday.dat", "Program Service =350=;Time =80=;\nLF only;5\n"},
    };
    for (const auto &[name, bytes] : files)
        writeBytes(homeFile(QLatin1String(name)), bytes);
    EXPECT_EQ(startAndClose(), 0);
    for (const auto &[name, bytes] : files)
        EXPECT_EQ(readBytes(homeFile(QLatin1String(name))), bytes) << name;
}

} // namespace
